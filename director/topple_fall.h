#pragma once

#include "director/play_cue.h"
#include "director/scene_state.h"

namespace director {

// One frame of the robot falling over, the stunned robot and the cut halves
// alike: topple grows by toppleStep (not above 1), the step doubles while
// below 0.5, and "CLUNK" plays in the frame topple reaches exactly 1. Does
// nothing once topple is 1.
void ToppleFall(Scene& scene, FrameCues& cues);

}  // namespace director
