/*
 * Sets a title and class hint on a window through raw Xlib calls, using FLTK's display connection.
 */
#include "platform/window_names.h"

#include <string>

#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xutil.h>

namespace platform {

void NameWindow(Fl_Window& window, const char* name, const char* className) {
    // Before it is shown, an FLTK window has no X window whose properties could be set.
    if (!window.shown()) return;
    const Window xid = fl_xid(&window);
    XStoreName(fl_display, xid, name);
    std::string instance = className;  // XClassHint takes writable strings
    std::string klass = className;
    XClassHint hint;
    hint.res_name = instance.data();
    hint.res_class = klass.data();
    XSetClassHint(fl_display, xid, &hint);
    XFlush(fl_display);
}

}  // namespace platform
