/*
 * Puts a window over the screen and holds the keyboard and pointer for it. One file-wide Cover
 * records the window and the grabs held, so one window is covered at a time. MakeCoveringWindow
 * comes before the window is shown, CoverScreen after it, and UncoverScreen undoes the latter.
 * Grabs that fail at first are retried from an FLTK timer, while a system handler watches for
 * windows placed on top.
 */
#include "platform/screen_cover.h"

#include <cstdio>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xlib.h>

#include "platform/program_name.h"

namespace platform {

namespace {

struct Cover {
    Window window = 0;
    bool keyboard = false;
    bool pointer = false;
    // Timer retries left: 2.0 * 1000 / 50 gives 40.
    int triesLeft = 0;
};
Cover cover;

const char* GrabFailure(int status) {
    switch (status) {
        case AlreadyGrabbed: return "another client holds it";
        case GrabNotViewable: return "the window is not on the screen";
        case GrabFrozen: return "another client froze it";
        case GrabInvalidTime: return "the request came too late";
        default: return "refused";
    }
}

void TryGrabs(void*);

// Asks only for a grab still missing, so one already held is kept. A status stays GrabSuccess when
// nothing was asked.
void TryGrabsNow(int& keyboardStatus, int& pointerStatus) {
    keyboardStatus = GrabSuccess;
    pointerStatus = GrabSuccess;
    if (!cover.keyboard) {
        keyboardStatus = XGrabKeyboard(fl_display, cover.window, False, GrabModeAsync, GrabModeAsync, CurrentTime);
        cover.keyboard = keyboardStatus == GrabSuccess;
    }
    if (!cover.pointer) {
        // Reported to our window whatever lies under the pointer.
        const unsigned mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
        pointerStatus = XGrabPointer(fl_display, cover.window, False, mask, GrabModeAsync, GrabModeAsync, None,
                                     None, CurrentTime);
        cover.pointer = pointerStatus == GrabSuccess;
    }
}

void TryGrabs(void*) {
    if (cover.window == 0) return;
    int keyboardStatus = 0, pointerStatus = 0;
    TryGrabsNow(keyboardStatus, pointerStatus);
    if (cover.keyboard && cover.pointer) return;
    // CoverScreen's own first attempt is not counted. Starting from 40, the 40th timer call brings
    // the count to 0 and reports what is still missing, about 2 s after the start.
    if (--cover.triesLeft > 0) {
        Fl::repeat_timeout(kGrabRetryMs / 1000.0, TryGrabs);
        return;
    }
    if (!cover.keyboard)
        std::fprintf(stderr, "%s: could not grab the keyboard (%s): keys may reach other programs\n", kProgramName,
                     GrabFailure(keyboardStatus));
    if (!cover.pointer)
        std::fprintf(stderr, "%s: could not grab the pointer (%s): buttons may reach other programs\n",
                     kProgramName, GrabFailure(pointerStatus));
}

// Another window over ours (a window manager's, a notice, another override
// window): ours goes back on top.
int OnCoverEvent(void* event, void*) {
    const XEvent& e = *static_cast<XEvent*>(event);
    if (cover.window != 0 && e.type == VisibilityNotify && e.xvisibility.window == cover.window &&
        e.xvisibility.state != VisibilityUnobscured)
        XRaiseWindow(fl_display, cover.window);
    // 0 passes the event on to FLTK.
    return 0;
}

}  // namespace

void MakeCoveringWindow(Fl_Window& window, int x, int y, int width, int height) {
    window.border(0);
    window.set_override();
    window.resize(x, y, width, height);
}

void CoverScreen(Fl_Window& window) {
    cover = Cover{fl_xid(&window), false, false, static_cast<int>(kGrabSeconds * 1000 / kGrabRetryMs)};
    XWindowAttributes attributes;
    XGetWindowAttributes(fl_display, cover.window, &attributes);
    // XSelectInput replaces this client's mask, so the events FLTK already selected are kept in
    // it.
    XSelectInput(fl_display, cover.window, attributes.your_event_mask | VisibilityChangeMask);
    Fl::add_system_handler(OnCoverEvent, nullptr);
    XRaiseWindow(fl_display, cover.window);
    int keyboardStatus = 0, pointerStatus = 0;
    TryGrabsNow(keyboardStatus, pointerStatus);
    if (!cover.keyboard || !cover.pointer) Fl::add_timeout(kGrabRetryMs / 1000.0, TryGrabs);
}

bool InputGrabbed() { return cover.keyboard && cover.pointer; }

void UncoverScreen(Fl_Window& window) {
    // Neither callback may act on the window once it is let go, so both are removed before the
    // state is cleared.
    Fl::remove_timeout(TryGrabs);
    Fl::remove_system_handler(OnCoverEvent);
    if (cover.keyboard) XUngrabKeyboard(fl_display, CurrentTime);
    if (cover.pointer) XUngrabPointer(fl_display, CurrentTime);
    cover = Cover{};
    if (window.shown()) XUnmapWindow(fl_display, fl_xid(&window));
    // Sends the requests now rather than when the event loop next runs.
    XFlush(fl_display);
}

}  // namespace platform
