#pragma once

class Fl_Window;

namespace platform {

// Gives a shown window its name (WM_NAME) and class (WM_CLASS, instance and
// class alike), so that window managers and tools such as xdotool and xprop
// can tell it apart. FLTK sets neither on a window it makes override-redirect
// (full screen without a window manager), so they are set here directly.
void NameWindow(Fl_Window& window, const char* name, const char* className);

}  // namespace platform
