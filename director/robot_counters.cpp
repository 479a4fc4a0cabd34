/*
 * Leaves stunPhase where it stood while the robot is not stunned, so a later stun goes on from
 * there; the scene overload works on the running counters.
 */
#include "director/robot_counters.h"

namespace director {

void AdvanceRobotCounters(RobotCounters& c, bool stunned, int& stunCount) {
    c.beamSweep = (c.beamSweep + 5) % 360;
    c.beamSwing = (c.beamSwing + 5) % 45;
    c.stunSpin = (c.stunSpin + 5) % 360;
    if (stunned) {
        if (c.stunPhase >= 1.0f) {
            c.stunPhase = 0;
            stunCount += 1;
        } else {
            c.stunPhase += 0.1f;
        }
    }
}

void AdvanceRobotCounters(Scene& scene) {
    AdvanceRobotCounters(scene.robot, scene.stunned, scene.stunCount);
}

}  // namespace director
