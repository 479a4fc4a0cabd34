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

// How the run draws with OpenGL: the saver through EGL (no GLX needed on
// the X server), the dialog's preview in FLTK's GLX window.
enum class GlApi { kEgl, kGlx };

struct DisplayCheck {
    // Empty when the display opens and offers what the run draws with, else
    // one line saying what is missing.
    std::string problem;
    // The display opened, with or without OpenGL: windows without GL can
    // still be shown on it.
    bool opened = false;
    // What drawingSize said, for loading the driver later (EGL).
    DrawingSize drawing;
};

// Checks that the X display can be opened and that OpenGL can draw on it,
// and hands the open display to FLTK. For EGL the check loads no GL driver,
// so that windows can be put on the screen before it loads (the context
// itself may still refuse later, see platform/egl_window.h). For GLX it asks
// for a visual with 24-bit RGB colour, double buffering and a depth buffer of
// at least 16 bits, which loads the driver for the drawing size. Where it
// helps, the problem says what to do about it.
DisplayCheck CheckDisplayForGl(GlApi api, const DrawingSizeFor& drawingSize = {});

}  // namespace platform
