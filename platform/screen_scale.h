#pragma once

#include <optional>
#include <string_view>

namespace platform {

// The dots per inch the X resource database gives for fonts ("Xft.dpi", as
// desktops set it for a high-DPI screen) in the text of the root window's
// RESOURCE_MANAGER property; none when it is not there or not a number
// above 0.
std::optional<double> XftDpiIn(std::string_view resources);

// The dots per inch of a screen `widthPixels` wide and `widthMillimetres`
// across; none when the size in millimetres is unknown (0).
std::optional<double> DpiOfSize(int widthPixels, int widthMillimetres);

// The whole number of times a layout made for 96 dots per inch is drawn on
// a screen of `dpi`: 1 below 192, 2 from 192, 3 from 288, never below 1.
// Whole steps keep every line and letter on whole pixels.
int WholeScaleForDpi(double dpi);

// The scale of the X display FLTK has open (it opens it if need be): by its
// Xft.dpi, else by the default screen's size.
int XDisplayScale();

}  // namespace platform
