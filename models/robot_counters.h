#pragma once

#include "director/scene_state.h"

namespace models {

// The robot model's counters, advanced once per robot drawing call (so twice a
// frame in the duel state). Plain arithmetic with no GL, so the frame step can
// run it whether or not the frame is drawn.
//   beamSweep, stunSpin: +5 degrees mod 360; beamSwing: +5 degrees mod 45.
//   stunPhase, only while stunned: grows by 0.1 in single precision; once it
//   is 1.0 or more (1.0000001 after ten steps) the next call sets it to 0 and
//   adds one to stunCount, so a stun cycle is eleven calls.
inline void AdvanceRobotCounters(director::RobotCounters& counters, bool stunned, int& stunCount) {
    counters.beamSweep = (counters.beamSweep + 5) % 360;
    counters.beamSwing = (counters.beamSwing + 5) % 45;
    counters.stunSpin = (counters.stunSpin + 5) % 360;
    if (stunned) {
        if (counters.stunPhase >= 1.0f) {
            counters.stunPhase = 0;
            ++stunCount;
        } else {
            counters.stunPhase += 0.1f;
        }
    }
}

}  // namespace models
