#pragma once

#include <functional>
#include <vector>

namespace platform {

// A rectangle of the X screen, in pixels from its top-left corner.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

inline bool operator==(const ScreenRect& a, const ScreenRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// The whole X screen of FLTK's display (opened before).
ScreenRect WholeScreen();

// The monitors of that screen as RandR lists them (those made with
// xrandr --setmonitor too); the whole screen as one monitor when RandR is
// missing, older than 1.5, or lists none.
std::vector<ScreenRect> ScreenMonitors();

// From now on calls onChange whenever the screen's size or its monitors may
// have changed: RandR's screen-change notice, or the root window's size
// (a monitor set or removed with xrandr reports only that).
void WatchScreenMonitors(std::function<void()> onChange);

}  // namespace platform
