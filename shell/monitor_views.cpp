/*
 * Works in screen pixels, where y grows downward, and flips only the finished view's offset for
 * GL. Duplicates are compared after clipping, so monitors that differ only outside the window also
 * share one view.
 */
#include "shell/monitor_views.h"

#include <algorithm>

namespace shell {

std::vector<models::StageView> MonitorViews(const platform::ScreenRect& window,
                                            const std::vector<platform::ScreenRect>& monitors) {
    std::vector<models::StageView> views;
    std::vector<platform::ScreenRect> seen;
    for (const platform::ScreenRect& m : monitors) {
        // The monitor's part of the window, in screen pixels.
        const int left = std::max(m.x, window.x);
        const int top = std::max(m.y, window.y);
        const int right = std::min(m.x + m.width, window.x + window.width);
        // With a window 1080 high and a monitor 720 high, both at y 0, bottom is 720 and the view
        // starts 1080 - 720 = 360 rows up.
        const int bottom = std::min(m.y + m.height, window.y + window.height);
        // Rectangles that merely touch give a zero width or height and are skipped too.
        if (right <= left || bottom <= top) continue;
        const platform::ScreenRect part{left, top, right - left, bottom - top};
        if (std::find(seen.begin(), seen.end(), part) != seen.end()) continue;
        seen.push_back(part);
        // GL counts rows from the window's bottom edge.
        views.push_back({left - window.x, window.y + window.height - bottom, part.width, part.height});
    }
    if (views.empty()) views.push_back({0, 0, window.width, window.height});
    return views;
}

}  // namespace shell
