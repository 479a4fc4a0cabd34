#pragma once

class Fl_Window;

namespace platform {

// Covering the X screen as screen savers and lockers do, whatever the
// window manager: the window is override-redirect (no window manager places,
// frames or stacks it), takes the keyboard and the pointer with grabs, and
// goes back on top whenever another window covers part of it.

// Makes a window that is not shown yet override-redirect at the given place
// and size.
void MakeCoveringWindow(Fl_Window& window, int x, int y, int width, int height);

// Grabs the keyboard and the pointer for the shown window, so that every key,
// button and pointer move comes to it and to no other client. While another
// client holds a grab, tries again every kGrabRetryMs milliseconds for up to
// kGrabSeconds, without holding up anything else; says so in one line on
// stderr if a grab was never had. Then raises the window again whenever
// something covers part of it.
void CoverScreen(Fl_Window& window);
constexpr int kGrabRetryMs = 50;
constexpr double kGrabSeconds = 2.0;

// Whether both grabs are held.
bool InputGrabbed();

// Lets go of the grabs, stops raising the window and takes it off the
// screen at once.
void UncoverScreen(Fl_Window& window);

}  // namespace platform
