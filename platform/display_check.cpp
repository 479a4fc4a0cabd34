/*
 * Tells whether the run can draw with OpenGL on the user's X display before its windows are made.
 * The display is opened first, because the callback needs the screen's size to give the drawing
 * size. That size must be known before the GLX probe, whose first call loads the driver, while the
 * EGL path only asks EglWindow for a problem text. A missing OpenGL still leaves the display open
 * and passed to FLTK.
 */
#include "platform/display_check.h"

#include <cstdlib>

#include <FL/Fl.H>
#include <FL/x.H>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include "platform/egl_window.h"
#include "platform/llvmpipe_threads.h"

namespace platform {

namespace {

// Where there is no X server at all, Xvfb gives one to try the saver in.
constexpr const char* kTryXvfb =
    " (to try it without a desktop, install xvfb and run: xvfb-run -s '-screen 0 1280x720x24' "
    "kxorb-saver /s)";

std::string GlxProblem(Display* display, const char* name, const DrawingSize& size) {
    const int screen = DefaultScreen(display);
    // The first GLX call below loads the driver.
    const ScopedLlvmpipeThreads threads(size.width, size.height);
    int errorBase = 0, eventBase = 0;
    if (!glXQueryExtension(display, &errorBase, &eventBase))
        return std::string("X display \"") + name + "\" has no GLX (OpenGL) support";
    // GLX_RGBA and GLX_DOUBLEBUFFER are flags without a value, the sizes are minimums, and None
    // ends the list.
    int attributes[] = {GLX_RGBA,       GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8,
                        GLX_BLUE_SIZE, 8,                GLX_DEPTH_SIZE, 16, None};
    XVisualInfo* visual = glXChooseVisual(display, screen, attributes);
    if (!visual)
        return std::string("X display \"") + name +
               "\" offers no OpenGL visual with 24-bit colour, double buffer and depth buffer";
    // The visual was only a probe; its description belongs to the caller and is freed with XFree.
    XFree(visual);
    return {};
}

}  // namespace

DisplayCheck CheckDisplayForGl(GlApi api, const DrawingSizeFor& drawingSize) {
    const char* name = std::getenv("DISPLAY");
    // An empty DISPLAY counts as unset.
    if (!name || !*name) {
        // A Wayland desktop without XWayland: Xvfb would be no help there,
        // the saver would draw where nobody sees it.
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if (wayland && *wayland)
            return {std::string("no X display: this is a Wayland session (WAYLAND_DISPLAY=") + wayland +
                        ") without DISPLAY, and the saver needs X: run it in a session with XWayland, "
                        "or in an X session",
                    false, {}};
        return {std::string("no X display: DISPLAY is not set") + kTryXvfb, false, {}};
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) return {std::string("cannot open X display \"") + name + "\"" + kTryXvfb, false, {}};
    const int screen = DefaultScreen(display);
    DisplayCheck check;
    check.opened = true;
    // Without a callback the size stays 0 x 0.
    check.drawing = drawingSize ? drawingSize(DrawingSize{DisplayWidth(display, screen),
                                                          DisplayHeight(display, screen)})
                                : DrawingSize{};
    check.problem = api == GlApi::kEgl ? EglWindow::X11Problem() : GlxProblem(display, name, check.drawing);
    // The connection is not closed here even when problem is set, as FLTK goes on using it.
    fl_open_display(display);
    return check;
}

}  // namespace platform
