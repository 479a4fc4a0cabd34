/*
 * Turns what the X display tells about its resolution into a whole enlargement factor.
 * XDisplayScale tries the resource text first, then the default screen's width in pixels and
 * millimetres, and passes the first usable figure through WholeScaleForDpi. With no display or no
 * usable figure the scale is 1.
 */
#include "platform/screen_scale.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cmath>
#include <cstdlib>
#include <string>

namespace platform {

std::optional<double> XftDpiIn(std::string_view resources) {
    constexpr std::string_view kName = "Xft.dpi:";
    for (std::size_t start = 0; start < resources.size();) {
        std::size_t end = resources.find('\n', start);
        if (end == std::string_view::npos) end = resources.size();
        const std::string_view line = resources.substr(start, end - start);
        if (line.substr(0, kName.size()) == kName) {
            const std::string value(line.substr(kName.size()));
            char* rest = nullptr;
            const double dpi = std::strtod(value.c_str(), &rest);
            while (rest && (*rest == ' ' || *rest == '\t')) ++rest;
            // Only blanks may follow the number: "192 " gives 192, "192x" none. The first Xft.dpi
            // line settles the matter, so a bad one is not made up for by a later one.
            if (rest != value.c_str() && rest && *rest == '\0' && std::isfinite(dpi) && dpi > 0) return dpi;
            return std::nullopt;
        }
        start = end + 1;
    }
    return std::nullopt;
}

std::optional<double> DpiOfSize(int widthPixels, int widthMillimetres) {
    if (widthPixels <= 0 || widthMillimetres <= 0) return std::nullopt;
    return widthPixels * 25.4 / widthMillimetres;
}

// 191.8 / 96 is 1.998, and the added 0.005 lifts it to 2.003, so 2; 190 gives 1.984 and stays 1.
int WholeScaleForDpi(double dpi) {
    // A hair under a step still counts as the step: a screen's width is
    // given in whole millimetres, so 192 dots per inch may come back as
    // 191.8.
    const int scale = static_cast<int>(std::floor(dpi / 96.0 + 0.005));
    return scale < 1 ? 1 : scale;
}

int XDisplayScale() {
    fl_open_display();
    if (!fl_display) return 1;
    if (const char* resources = XResourceManagerString(fl_display))
        if (const std::optional<double> dpi = XftDpiIn(resources)) return WholeScaleForDpi(*dpi);
    const int screen = DefaultScreen(fl_display);
    if (const std::optional<double> dpi = DpiOfSize(DisplayWidth(fl_display, screen), DisplayWidthMM(fl_display, screen)))
        return WholeScaleForDpi(*dpi);
    return 1;
}

}  // namespace platform
