// FLTK's own window record (Fl_X) is needed to give it a window it did not
// make: the host's.
#define FL_INTERNALS 1
#include "platform/host_window.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

namespace platform {

namespace {

bool badWindow = false;
int CatchBadWindow(Display*, XErrorEvent*) {
    badWindow = true;
    return 0;
}

struct HostWatch {
    Window host = 0;
    Window guest = 0;  // our window inside it
    bool gone = false;
    std::function<void(int, int)> onResize;
    std::function<void()> onGone;
};
HostWatch watch;

// The host may take its window away at any moment, and a frame already on
// its way then draws into a window that is gone. Errors about our window or
// the host's are expected then and passed over; others are reported in one
// line, as FLTK does, and the saver goes on.
int OnXError(Display* display, XErrorEvent* error) {
    const bool aboutOurWindows = error->resourceid == watch.host || error->resourceid == watch.guest;
    if (aboutOurWindows &&
        (error->error_code == BadWindow || error->error_code == BadDrawable || error->error_code == BadMatch))
        return 0;
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "kxorb-saver: X error: %s (request %d.%d, resource 0x%lx)\n", text,
                 error->request_code, error->minor_code, error->resourceid);
    return 0;
}

int OnSystemEvent(void* event, void*) {
    const XEvent& e = *static_cast<XEvent*>(event);
    if (e.type == ConfigureNotify && e.xconfigure.window == watch.host) {
        if (watch.onResize) watch.onResize(e.xconfigure.width, e.xconfigure.height);
    } else if (e.type == DestroyNotify &&
               (e.xdestroywindow.window == watch.host || e.xdestroywindow.window == watch.guest)) {
        // Destroying the host takes our window with it; either news may come
        // first, and the form closes on the first.
        if (!watch.gone) {
            watch.gone = true;
            if (watch.onGone) watch.onGone();
        }
        // FLTK's own handling of its window destroyed behind its back crashes
        // in its hide(), so it never sees that one.
        if (e.xdestroywindow.window == watch.guest) return 1;
    }
    return 0;  // FLTK goes on handling the event as usual
}

// The host's window as FLTK sees it. Hiding it would destroy the host's
// window (FLTK hides every window it knows when the program ends on a
// signal): here hiding does nothing.
class HostStandIn : public Fl_Window {
public:
    HostStandIn(int w, int h) : Fl_Window(0, 0, w, h) {
        box(FL_NO_BOX);
        end();
    }
    void hide() override {}
    // FLTK would map and raise a window it already knows: not the host's.
    void show() override {}
};

bool ParseWindowId(const char* text, unsigned long& id) {
    if (!text || !*text) return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 0);
    if (errno != 0 || *end != '\0' || value == 0) return false;
    id = value;
    return true;
}

}  // namespace

unsigned long ResolveHostWindow(unsigned long windowId, std::string& error, DrawingSize* size) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        error = "cannot open the X display to find the window to draw in";
        return 0;
    }
    unsigned long host = windowId;
    if (host == 0) {
        const char* named = std::getenv("XSCREENSAVER_WINDOW");
        if (named && *named && !ParseWindowId(named, host)) {
            error = std::string("XSCREENSAVER_WINDOW is not a window id: \"") + named + "\"";
            XCloseDisplay(display);
            return 0;
        }
        if (host == 0) host = DefaultRootWindow(display);
    }
    // Ask for the window's attributes with our own error handler, so a window
    // that does not exist is one clear message instead of a protocol error.
    XSync(display, False);
    badWindow = false;
    XErrorHandler previous = XSetErrorHandler(CatchBadWindow);
    XWindowAttributes attributes;
    const Status status = XGetWindowAttributes(display, host, &attributes);
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    if (!status || badWindow) {
        char id[32];
        std::snprintf(id, sizeof id, "0x%lx", host);
        error = std::string("there is no window ") + id + " to draw in";
        return 0;
    }
    if (size) *size = DrawingSize{attributes.width, attributes.height};
    return host;
}

bool IsRootWindow(unsigned long window) { return window == RootWindow(fl_display, fl_screen); }

ScreenRect HostWindowOnScreen(unsigned long host) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(fl_display, host, &attributes)) return {};
    int x = 0, y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(fl_display, host, attributes.root, 0, 0, &x, &y, &child)) return {};
    return ScreenRect{x, y, attributes.width, attributes.height};
}

void PlaceInHostWindow(Fl_Window& window, unsigned long host) {
    XWindowAttributes attributes;
    XGetWindowAttributes(fl_display, host, &attributes);
    // FLTK makes a subwindow inside its parent's X window: a stand-in whose
    // X window is the host's. Never deleted, so never destroyed.
    auto* standIn = new HostStandIn(attributes.width, attributes.height);
    Fl_X* x = Fl_X::set_xid(standIn, host);
    x->wait_for_expose = 0;  // the host draws it; FLTK never waits on it
    standIn->add(window);
    window.resize(0, 0, attributes.width, attributes.height);
}

Fl_Window& RootWindowStandIn() {
    const Window root = RootWindow(fl_display, fl_screen);
    static HostStandIn* standIn = nullptr;
    if (!standIn) {
        standIn = new HostStandIn(DisplayWidth(fl_display, fl_screen), DisplayHeight(fl_display, fl_screen));
        Fl_X* x = Fl_X::set_xid(standIn, root);
        x->wait_for_expose = 0;
    }
    return *standIn;
}

void WatchHostWindow(Fl_Window& window, unsigned long host, std::function<void(int, int)> onResize,
                     std::function<void()> onGone) {
    watch = HostWatch{host, fl_xid(&window), false, std::move(onResize), std::move(onGone)};
    // Structure events only: the host already takes the button presses, and
    // asking for them too would be refused.
    XSelectInput(fl_display, host, StructureNotifyMask);
    XWindowAttributes attributes;
    XGetWindowAttributes(fl_display, host, &attributes);
    window.resize(0, 0, attributes.width, attributes.height);
    XSync(fl_display, False);
    Fl::add_system_handler(OnSystemEvent, nullptr);
    XSetErrorHandler(OnXError);
}

}  // namespace platform
