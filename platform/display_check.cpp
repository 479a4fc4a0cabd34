#include "platform/display_check.h"

#include <cstdlib>

#include <FL/Fl.H>
#include <FL/x.H>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include "platform/llvmpipe_threads.h"

namespace platform {

namespace {

// Where there is no X server at all, Xvfb gives one to try the saver in.
constexpr const char* kTryXvfb =
    " (to try it without a desktop, install xvfb and run: xvfb-run -s '-screen 0 1280x720x24' "
    "kxorb-saver /s)";

}  // namespace

DisplayCheck CheckDisplayForGl(const DrawingSizeFor& drawingSize) {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        // A Wayland desktop without XWayland: Xvfb would be no help there,
        // the saver would draw where nobody sees it.
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if (wayland && *wayland)
            return {std::string("no X display: this is a Wayland session (WAYLAND_DISPLAY=") + wayland +
                        ") without DISPLAY, and the saver needs X: run it in a session with XWayland, "
                        "or in an X session",
                    false};
        return {std::string("no X display: DISPLAY is not set") + kTryXvfb, false};
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) return {std::string("cannot open X display \"") + name + "\"" + kTryXvfb, false};
    const int screen = DefaultScreen(display);
    const DrawingSize size = drawingSize ? drawingSize(DrawingSize{DisplayWidth(display, screen),
                                                                   DisplayHeight(display, screen)})
                                         : DrawingSize{};
    // The first GLX call below loads the driver.
    const ScopedLlvmpipeThreads threads(size.width, size.height);
    std::string problem;
    int errorBase = 0, eventBase = 0;
    if (!glXQueryExtension(display, &errorBase, &eventBase)) {
        problem = std::string("X display \"") + name + "\" has no GLX (OpenGL) support";
    } else {
        int attributes[] = {GLX_RGBA,       GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8,
                            GLX_BLUE_SIZE, 8,                GLX_DEPTH_SIZE, 16, None};
        XVisualInfo* visual = glXChooseVisual(display, screen, attributes);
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
