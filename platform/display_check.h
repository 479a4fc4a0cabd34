#pragma once

#include <string>

namespace platform {

struct DisplayCheck {
    // Empty when the display opens and offers the GL visual, else one line
    // saying what is missing.
    std::string problem;
    // The display opened, with or without OpenGL: windows without GL can
    // still be shown on it.
    bool opened = false;
};

// Checks that the X display can be opened and offers a GLX visual with
// 24-bit RGB colour, double buffering and a depth buffer of at least 16 bits.
// A display that opens is handed to FLTK, so that the GL driver loaded here
// is not loaded a second time. Where it helps, the problem says what to do
// about it.
DisplayCheck CheckDisplayForGl();

}  // namespace platform
