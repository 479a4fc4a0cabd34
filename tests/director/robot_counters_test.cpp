#include "director/robot_counters.h"

#include <gtest/gtest.h>

#include "tests/director/test_hooks.h"

namespace director {
namespace {

// The beam and spin angles wrap at 360 and 45; the stun phase runs only
// while stunned and wraps on the eleventh call, counting one stun cycle.
TEST(RobotCountersTest, AdvanceOncePerCall) {
    Scene s;
    for (int call = 1; call <= 72; ++call) {
        AdvanceRobotCounters(s);
    }
    EXPECT_EQ(s.robot.beamSweep, 0);   // 72 * 5 = 360
    EXPECT_EQ(s.robot.beamSwing, 0);   // 360 mod 45
    EXPECT_EQ(s.robot.stunSpin, 0);
    EXPECT_EQ(s.robot.stunPhase, 0);
    EXPECT_EQ(s.stunCount, 0);

    AdvanceRobotCounters(s);
    EXPECT_EQ(s.robot.beamSwing, 5);

    s.stunned = true;
    s.robot.stunPhase = 0;
    for (int call = 1; call <= 33; ++call) {
        AdvanceRobotCounters(s);
        SCOPED_TRACE(call);
        EXPECT_EQ(s.stunCount, call / 11);
        if (call % 11 == 10) {
            EXPECT_GT(s.robot.stunPhase, 1.0f);
        }
        if (call % 11 == 0) {
            EXPECT_EQ(s.robot.stunPhase, 0);
        }
    }

    // Stopped where it was while not stunned.
    AdvanceRobotCounters(s);
    s.stunned = false;
    const float phase = s.robot.stunPhase;
    AdvanceRobotCounters(s);
    EXPECT_EQ(s.robot.stunPhase, phase);
}

// The frame advances the counters once per robot drawing call, twice while
// the robot lies cut, and the drawing sees each call's values.
TEST(RobotCountersTest, FrameGivesEachDrawingCallItsCounters) {
    for (int state : {4, 10}) {
        SCOPED_TRACE(testing::Message() << "state " << state);
        DirectorRig rig;
        Scene& s = rig.MutableScene();
        StandIdle(s);
        s.sceneState = state;
        s.rivalStage = 9;  // past the duel step
        rig.Step();
        const int calls = state == 10 ? 2 : 1;
        ASSERT_EQ(rig.hooks.drawnCounters.size(), static_cast<std::size_t>(calls));
        for (int k = 0; k < calls; ++k) {
            EXPECT_EQ(rig.hooks.drawnCounters[k].beamSweep, 5 * (k + 1));
        }
        EXPECT_EQ(s.robot.beamSweep, 5 * calls);
    }
}

}  // namespace
}  // namespace director
