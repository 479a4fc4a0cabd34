#pragma once

#include <vector>

#include "models/scene_stage.h"
#include "platform/present_target.h"

namespace shell {

// The rectangles where the frame last drawn on `stage` can differ from the
// one before, as the window layer takes them; false when that is not known
// (the first frame, a resize, other views): any pixel may have changed.
inline bool LastFrameChanges(const models::SceneStage& stage, std::vector<platform::WindowRect>& changed) {
    const models::ClearPlan& plan = stage.LastClear();
    if (!plan.changesKnown) {
        changed.clear();
        return false;
    }
    changed = plan.changes;
    return true;
}

}  // namespace shell
