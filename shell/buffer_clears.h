#pragma once

#include <utility>

#include "models/scene_stage.h"

namespace shell {

// A buffer that clears its own rectangles as memory writes (the software
// presenting target) takes the stage's clears, and they stay bounded
// whatever their area: there a bounded clear never costs more than a whole
// one. Offscreen at 1280 x 720, the episodes' frames, which often pass the
// quarter of the drawing a drawn clear breaks even at, cost 20-33 % less
// so than with full clears past it.
inline void UseBufferClears(models::SceneStage& stage, models::SceneStage::RectClearFunction clear) {
    stage.UseRectClears(std::move(clear));
    stage.SetClearBreakEven(1.0);
}

}  // namespace shell
