/*
 * Lists the monitors of the X screen and reports changes to them. ScreenMonitors asks anew at each
 * call, so a change callback can call it to get the new layout. WatchScreenMonitors keeps a single
 * callback, which an FLTK system handler calls. fl_display must be open before any of it is used.
 */
#include "platform/screen_monitors.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace platform {

namespace {

std::function<void()> monitorsChanged;
int randrEventBase = -1;  // -1: no RandR on this display

// Monitor lists came with RandR 1.5: 1.4 gives false, 1.5 and 2.0 give true.
bool HaveMonitorList() {
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XRRQueryExtension(fl_display, &eventBase, &errorBase)) return false;
    if (!XRRQueryVersion(fl_display, &major, &minor)) return false;
    return major > 1 || (major == 1 && minor >= 5);
}

int OnScreenEvent(void* event, void*) {
    XEvent& e = *static_cast<XEvent*>(event);
    const Window root = RootWindow(fl_display, fl_screen);
    const bool randrChange = randrEventBase >= 0 && e.type == randrEventBase + RRScreenChangeNotify;
    // Brings Xlib's stored screen size up to date before the callback, since WholeScreen reads
    // that and does not ask the server.
    if (randrChange) XRRUpdateConfiguration(&e);
    const bool rootResized = e.type == ConfigureNotify && e.xconfigure.window == root;
    if ((randrChange || rootResized) && monitorsChanged) monitorsChanged();
    return 0;  // others may want it too
}

}  // namespace

ScreenRect WholeScreen() {
    return {0, 0, DisplayWidth(fl_display, fl_screen), DisplayHeight(fl_display, fl_screen)};
}

std::vector<ScreenRect> ScreenMonitors() {
    std::vector<ScreenRect> monitors;
    if (HaveMonitorList()) {
        int count = 0;
        // True asks for active monitors only.
        XRRMonitorInfo* info = XRRGetMonitors(fl_display, RootWindow(fl_display, fl_screen), True, &count);
        for (int i = 0; i < count; ++i)
            if (info[i].width > 0 && info[i].height > 0)
                monitors.push_back({info[i].x, info[i].y, info[i].width, info[i].height});
        if (info) XRRFreeMonitors(info);
    }
    if (monitors.empty()) monitors.push_back(WholeScreen());
    return monitors;
}

void WatchScreenMonitors(std::function<void()> onChange) {
    // No callback yet marks the first call. Later calls just swap the callback, so the event
    // selection and the handler are set up once.
    const bool first = !monitorsChanged;
    monitorsChanged = std::move(onChange);
    if (!first) return;
    const Window root = RootWindow(fl_display, fl_screen);
    // Add to what this connection already asks of the root window: selecting
    // replaces the whole mask.
    XWindowAttributes attributes;
    XGetWindowAttributes(fl_display, root, &attributes);
    XSelectInput(fl_display, root, attributes.your_event_mask | StructureNotifyMask);
    int errorBase = 0;
    if (XRRQueryExtension(fl_display, &randrEventBase, &errorBase))
        XRRSelectInput(fl_display, root, RRScreenChangeNotifyMask);
    else
        randrEventBase = -1;
    Fl::add_system_handler(OnScreenEvent, nullptr);
}

}  // namespace platform
