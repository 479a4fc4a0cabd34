#include "platform/display_check.h"

#include <cstdlib>

#include <FL/Fl.H>
#include <FL/x.H>
#include <GL/glx.h>
#include <X11/Xlib.h>

namespace platform {

DisplayCheck CheckDisplayForGl() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return {"no X display: DISPLAY is not set", false};
    Display* display = XOpenDisplay(nullptr);
    if (!display) return {std::string("cannot open X display \"") + name + "\"", false};
    std::string problem;
    int errorBase = 0, eventBase = 0;
    if (!glXQueryExtension(display, &errorBase, &eventBase)) {
        problem = std::string("X display \"") + name + "\" has no GLX (OpenGL) support";
    } else {
        int attributes[] = {GLX_RGBA,       GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8,
                            GLX_BLUE_SIZE, 8,                GLX_DEPTH_SIZE, 16, None};
        XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes);
        if (!visual)
            problem = std::string("X display \"") + name +
                      "\" offers no OpenGL visual with 24-bit colour, double buffer and depth buffer";
        else
            XFree(visual);
    }
    fl_open_display(display);
    return {problem, true};
}

}  // namespace platform
