#pragma once

#include <functional>
#include <string>

namespace platform {

// A size in pixels.
struct DrawingSize {
    int width = 0;
    int height = 0;
};

// Given the screen's size, the size the run will draw its frames at; asked
// once the display is open and before the GL driver loads, so that the
// driver can be loaded for it (see platform/llvmpipe_threads.h). A size of
// 0 x 0: the run draws no frames at a frame rate, the driver is loaded as
// the user's environment says.
using DrawingSizeFor = std::function<DrawingSize(DrawingSize screen)>;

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
DisplayCheck CheckDisplayForGl(const DrawingSizeFor& drawingSize = {});

}  // namespace platform
