#pragma once

#include "director/scene_state.h"

namespace director {

// The robot model's counters, advanced once per robot drawing call (so twice a
// frame in the duel state):
//   beamSweep, stunSpin: +5 degrees mod 360; beamSwing: +5 degrees mod 45.
//   stunPhase, only while stunned: grows by 0.1 in single precision; once it
//   is 1.0 or more (1.0000001 after ten steps) the next call sets it to 0 and
//   adds one to stunCount, so a stun cycle is eleven calls.
void AdvanceRobotCounters(RobotCounters& counters, bool stunned, int& stunCount);

// The same for the scene's running counters.
void AdvanceRobotCounters(Scene& scene);

}  // namespace director
