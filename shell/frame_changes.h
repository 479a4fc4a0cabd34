#pragma once

#include <vector>

#include "models/scene_stage.h"
#include "platform/window_gl.h"

namespace shell {

// The rectangles where the frame last drawn on `stage` can differ from the
// one before, as the window layer takes them; false when that is not known
// (the first frame, a resize, other views): any pixel may have changed.
inline bool LastFrameChanges(const models::SceneStage& stage, std::vector<platform::WindowRect>& changed) {
    const models::ClearPlan& plan = stage.LastClear();
    changed.clear();
    if (!plan.changesKnown) return false;
    for (const models::PixelRect& r : plan.changes) changed.push_back({r.left, r.bottom, r.width, r.height});
    return true;
}

}  // namespace shell
