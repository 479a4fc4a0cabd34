#pragma once

#include <vector>

#include "models/scene_stage.h"
#include "platform/screen_monitors.h"

namespace shell {

// The stage's views for a window that lies at `window` on the screen: the
// part of each monitor the window covers, in the window's GL coordinates
// (from its bottom-left corner), in the monitors' order. Monitors the window
// doesn't reach are left out, and a monitor that repeats another's place
// (mirrored) is drawn once. None left: one view over the whole window.
std::vector<models::StageView> MonitorViews(const platform::ScreenRect& window,
                                            const std::vector<platform::ScreenRect>& monitors);

}  // namespace shell
