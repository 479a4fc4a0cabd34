/*
 * Keeps the destruction of one watched window away from FLTK and reports it through a callback.
 * The system handler and the X error handler are plain functions without a context of their own,
 * so the window's id and the callback reach them through the file-scope `watch`.
 */
#include "platform/window_destroyed.h"

#include <cstdio>
#include <utility>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include "platform/program_name.h"

namespace platform {

namespace {

struct DestroyWatch {
    Window window = 0;
    bool gone = false;
    std::function<void()> onGone;
};
DestroyWatch watch;
XErrorHandler previousHandler = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
    if (error->resourceid == watch.window &&
        (error->error_code == BadWindow || error->error_code == BadDrawable || error->error_code == BadMatch))
        return 0;
    if (previousHandler) return previousHandler(display, error);
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "%s: X error: %s (request %d.%d, resource 0x%lx)\n", kProgramName, text,
                 error->request_code, error->minor_code, error->resourceid);
    return 0;
}

int OnSystemEvent(void* event, void*) {
    const XEvent& e = *static_cast<XEvent*>(event);
    if (e.type != DestroyNotify || e.xdestroywindow.window != watch.window) return 0;
    if (!watch.gone) {
        // Set before the callback runs, so a repeated event doesn't run it twice.
        watch.gone = true;
        if (watch.onGone) watch.onGone();
    }
    return 1;  // FLTK never sees it
}

}  // namespace

void WatchWindowDestroyed(Fl_Window& window, std::function<void()> onGone) {
    // The window must already be shown: fl_xid has no id to give before that.
    watch = DestroyWatch{fl_xid(&window), false, std::move(onGone)};
    Fl::add_system_handler(OnSystemEvent, nullptr);
    previousHandler = XSetErrorHandler(OnXError);
}

}  // namespace platform
