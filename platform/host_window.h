#pragma once

#include <functional>
#include <string>

#include "platform/display_check.h"
#include "platform/screen_monitors.h"

class Fl_Window;

namespace platform {

// Running inside a window that another program owns (XScreenSaver and
// xsecurelock give their savers one): finding it, moving our GL window into
// it, and following its size.

// The window to draw in: `windowId` when it is not 0, else the one named by
// $XSCREENSAVER_WINDOW (hex 0x... or decimal), else the root window. Returns
// 0 and a one-line reason when the display or the window can't be had.
// With `size`, also the window's size at that moment.
unsigned long ResolveHostWindow(unsigned long windowId, std::string& error, DrawingSize* size = nullptr);

// Whether the window is the root window of FLTK's screen (a host that
// spans every monitor, where --root runs with no host around it).
bool IsRootWindow(unsigned long window);

// Where the host window lies on its screen (root window coordinates); all
// zero when it can't be asked.
ScreenRect HostWindowOnScreen(unsigned long host);

// Makes the window, when it is shown, directly inside the host window and
// covering it, so that it never appears on the screen as a window of its own.
// Call before showing it: it becomes a subwindow of a stand-in for the host,
// which lives as long as the program and is never taken down (the host's
// window is not ours to destroy).
void PlaceInHostWindow(Fl_Window& window, unsigned long host);

// The root window as FLTK sees it, for drawing on the root window itself:
// a window FLTK counts as shown, whose X window is the root. It is never
// mapped, raised or destroyed by FLTK, and lives as long as the program.
Fl_Window& RootWindowStandIn();

// From now on keeps a window placed in the host covering it: onResize gets
// the host's new size, onGone runs when the host window is destroyed.
void WatchHostWindow(Fl_Window& window, unsigned long host, std::function<void(int, int)> onResize,
                     std::function<void()> onGone);

}  // namespace platform
