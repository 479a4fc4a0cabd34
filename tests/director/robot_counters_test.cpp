/*
 * Steps the robot's animation counters call by call and checks their arithmetic. The stun phase
 * moves on only while the robot is stunned, and each wrap adds one to a count the caller keeps;
 * the angles turn on, stunned or not. The tests drive bare counters first, then a scene's own, and
 * last a whole frame.
 */
#include "director/robot_counters.h"

#include <gtest/gtest.h>

#include "tests/director/director_rig.h"

namespace director {
namespace {

TEST(RobotCountersTest, StunPhaseTakesElevenCallsACycleInSinglePrecision) {
    RobotCounters c;
    int stunCount = 0;
    for (int call = 1; call <= 10; ++call) {
        AdvanceRobotCounters(c, true, stunCount);
    }
    // The tenth step lands just past 1 in float and is not yet wrapped; summed in double it would
    // stop just short of 1, so the exact comparison pins the float arithmetic.
    EXPECT_EQ(c.stunPhase, 1.0000001f) << "ten steps of 0.1 summed in float";
    EXPECT_EQ(stunCount, 0);

    AdvanceRobotCounters(c, true, stunCount);
    EXPECT_EQ(c.stunPhase, 0.0f) << "the eleventh call wraps";
    EXPECT_EQ(stunCount, 1);

    AdvanceRobotCounters(c, true, stunCount);
    EXPECT_EQ(c.stunPhase, 0.1f) << "and the cycle starts again";
}

TEST(RobotCountersTest, StunCountGrowsOncePerElevenStunnedCalls) {
    const struct {
        int calls;
        int stunCount;
        float stunPhase;
    } kCases[] = {
        {1, 0, 0.1f}, {10, 0, 1.0000001f}, {11, 1, 0}, {12, 1, 0.1f}, {22, 2, 0}, {55, 5, 0}, {60, 5, 0.5f},
    };
    // 60 calls, for example, are five cycles of 11 and five more steps: count 5, phase about 0.5.
    for (const auto& k : kCases) {
        SCOPED_TRACE(testing::Message() << k.calls << " calls");
        RobotCounters c;
        int stunCount = 0;
        for (int i = 0; i < k.calls; ++i) AdvanceRobotCounters(c, true, stunCount);
        EXPECT_EQ(stunCount, k.stunCount);
        EXPECT_NEAR(c.stunPhase, k.stunPhase, 1e-6f);
    }
}

TEST(RobotCountersTest, PhaseWaitsWhileNotStunnedAndResumes) {
    RobotCounters c;
    int stunCount = 0;
    for (int i = 0; i < 4; ++i) AdvanceRobotCounters(c, true, stunCount);
    // Held in mid-cycle, so a pause that reset the phase or let it run on would show.
    const float held = c.stunPhase;
    for (int i = 0; i < 30; ++i) AdvanceRobotCounters(c, false, stunCount);
    EXPECT_EQ(c.stunPhase, held);
    EXPECT_EQ(stunCount, 0);
    AdvanceRobotCounters(c, true, stunCount);
    EXPECT_EQ(c.stunPhase, held + 0.1f);
}

TEST(RobotCountersTest, AngleCountersWrapAtTheirModulus) {
    const struct {
        int calls;
        int beamSweep;
        int beamSwing;
        int stunSpin;
    } kCases[] = {
        {1, 5, 5, 5}, {8, 40, 40, 40}, {9, 45, 0, 45}, {71, 355, 40, 355}, {72, 0, 0, 0}, {73, 5, 5, 5},
    };
    // At 5 a call the sweep and spin wrap at 360 and the swing at 45: 71 calls give 355, 355 and
    // 355 % 45 = 40.
    for (const auto& k : kCases) {
        SCOPED_TRACE(testing::Message() << k.calls << " calls");
        RobotCounters c;
        int stunCount = 0;
        for (int i = 0; i < k.calls; ++i) AdvanceRobotCounters(c, i % 2 == 0, stunCount);
        EXPECT_EQ(c.beamSweep, k.beamSweep);
        EXPECT_EQ(c.beamSwing, k.beamSwing);
        EXPECT_EQ(c.stunSpin, k.stunSpin);
    }
}

// The scene's own counters follow its stunned flag and count its stuns.
TEST(RobotCountersTest, TheScenesCountersFollowItsStun) {
    Scene s;
    s.stunned = true;
    for (int call = 1; call <= 33; ++call) AdvanceRobotCounters(s);
    EXPECT_EQ(s.stunCount, 3);
    EXPECT_EQ(s.robot.stunPhase, 0);
    // The 34th call comes after the stun: the sweep still moves on to 170, while the phase stays
    // at 0.
    s.stunned = false;
    AdvanceRobotCounters(s);
    EXPECT_EQ(s.robot.stunPhase, 0);
    EXPECT_EQ(s.robot.beamSweep, (34 * 5) % 360);
}

// The frame advances the counters once per robot drawing call, twice while
// the robot lies cut, and the drawing sees each call's values.
TEST(RobotCountersTest, FrameGivesEachDrawingCallItsCounters) {
    for (int state : {kMovingAlone, kRobotCut}) {
        SCOPED_TRACE(testing::Message() << "state " << state);
        DirectorRig rig;
        Scene& s = rig.MutableScene();
        StandIdle(s);
        s.sceneState = state;
        s.rivalStage = kRivalTurnsAway;  // past the duel step
        rig.Step();
        const int calls = state == kRobotCut ? 2 : 1;
        ASSERT_EQ(s.robotDrawCalls, calls);
        // The cut robot's two calls see 5 and 10, and the scene's counters end the frame at 10.
        for (int k = 0; k < calls; ++k) {
            EXPECT_EQ(s.robotDraw[k].beamSweep, 5 * (k + 1));
        }
        EXPECT_EQ(s.robot.beamSweep, 5 * calls);
    }
}

}  // namespace
}  // namespace director
