#pragma once

#include "director/scene_state.h"

namespace director {

// One robot drawing call's advance of the robot model's counters: the beam
// and spin angles always, the stun phase while stunned, and stunCount each
// time the stun phase wraps (one cycle is eleven calls, as 0.1 summed in
// single precision passes 1 only after ten steps).
void AdvanceRobotCounters(Scene& scene);

}  // namespace director
