#include "director/robot_counters.h"

namespace director {

void AdvanceRobotCounters(Scene& scene) {
    RobotCounters& c = scene.robot;
    c.beamSweep = (c.beamSweep + 5) % 360;
    c.beamSwing = (c.beamSwing + 5) % 45;
    c.stunSpin = (c.stunSpin + 5) % 360;
    if (scene.stunned) {
        if (c.stunPhase >= 1.0f) {
            c.stunPhase = 0;
            scene.stunCount += 1;
        } else {
            c.stunPhase += 0.1f;
        }
    }
}

}  // namespace director
