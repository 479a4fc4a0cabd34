#include <gtest/gtest.h>

#include "director/scene_director.h"
#include "tests/director/director_rig.h"

namespace director {
namespace {

// From the start values the robot walks in for 40 frames, turns from 90 to 0
// in 18 more (the first step in the walk's last frame), and only then does
// the choosing begin: no random number is drawn before.
TEST(MotionTest, WalksInAndTurnsBeforeTheFirstChoice) {
    DirectorRig rig(7);
    const std::uint32_t untouched = rig.director->SceneRandom().State();

    for (int frame = 1; frame <= 39; ++frame) {
        rig.Step();
        SCOPED_TRACE(frame);
        ASSERT_TRUE(rig.director->GetScene().walkingIn);
        ASSERT_FLOAT_EQ(rig.director->GetScene().heading, 90);
    }
    rig.Step();  // frame 40
    const Scene& s = rig.director->GetScene();
    EXPECT_FALSE(s.walkingIn);
    EXPECT_EQ(s.walkOffset, 0);
    EXPECT_TRUE(s.turning);
    EXPECT_EQ(s.heading, 85);

    const int turnFrames = rig.StepUntil([](const Scene& t) { return t.heading == 0; }, 100);
    EXPECT_EQ(turnFrames, 17);  // frames 41..57: with frame 40, 18 steps of 5
    EXPECT_TRUE(s.turning);
    EXPECT_EQ(s.sceneState, kMovingAlone);

    rig.Step();  // frame 58: the flag clears, the robot is idle, choosing next
    EXPECT_FALSE(s.turning);
    EXPECT_EQ(s.sceneState, kChoosing);
    EXPECT_EQ(rig.director->SceneRandom().State(), untouched);

    rig.Step();  // frame 59: the first choice
    EXPECT_NE(rig.director->SceneRandom().State(), untouched);
}

struct TurnCase {
    const char* what;
    float from;
    float to;
    int frames;  // frames until the value reaches the target
};

// Angles run straight from their value to the target, never the short way
// round, by 5 a frame; the flag clears one frame after the target is reached.
TEST(MotionTest, TurnsStraightToTheTargetWithoutWrapping) {
    const TurnCase cases[] = {
        {"355 to -360 the long way", 355, -360, 143},
        {"-360 to 355", -360, 355, 143},
        {"90 to 0", 90, 0, 18},
        {"-45 to 45", -45, 45, 18},
        {"one step", 5, 0, 1},
    };
    for (const TurnCase& c : cases) {
        for (bool head : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (head ? " (head)" : " (body)"));
            DirectorRig rig;
            Scene& s = rig.MutableScene();
            StandIdle(s);
            s.sceneState = kMovingAlone;
            float& value = head ? s.headTurn : s.heading;
            float& target = head ? s.headTurnTarget : s.headingTarget;
            bool& flag = head ? s.headTurning : s.turning;
            value = c.from;
            target = c.to;
            flag = true;
            const int frames =
                rig.StepUntil([&](const Scene&) { return value == c.to; }, 1000);
            EXPECT_EQ(frames, c.frames);
            EXPECT_TRUE(flag);
            EXPECT_EQ(s.sceneState, kMovingAlone);
            rig.Step();
            EXPECT_FALSE(flag);
            EXPECT_EQ(value, c.to);
            EXPECT_EQ(s.sceneState, kChoosing);
        }
    }
}

struct StanceCase {
    const char* what;
    float from;
    float step;
    float to;
};

// A full change of stance takes 10 frames either way and ends exactly at 0
// or 1, with the step turned round for the next change.
TEST(MotionTest, ChangesStanceInTenFrames) {
    const StanceCase cases[] = {
        {"three legs to two", 0, 0.1f, 1},
        {"two legs to three", 1, -0.1f, 0},
    };
    for (const StanceCase& c : cases) {
        SCOPED_TRACE(c.what);
        DirectorRig rig;
        Scene& s = rig.MutableScene();
        StandIdle(s);
        s.sceneState = kMovingAlone;
        s.stance = c.from;
        s.stanceStep = c.step;
        s.stanceChanging = true;
        const int frames = rig.StepUntil([](const Scene& t) { return !t.stanceChanging; }, 100);
        EXPECT_EQ(frames, 10);
        EXPECT_EQ(s.stance, c.to);
        EXPECT_EQ(s.stanceStep, -c.step);
    }
}

// A stunned robot with stunCount past 5 falls from toppleStep 0.005 in 8
// frames, "CLUNK" in the frame it lands, and no turn goes on meanwhile.
TEST(MotionTest, FallsInEightFramesFromAStun) {
    DirectorRig rig;
    Scene& s = rig.MutableScene();
    StandIdle(s);
    s.sceneState = kMovingAlone;
    s.stance = 1;
    s.stunned = true;
    s.stunCount = 6;
    s.heading = 30;
    s.headingTarget = -100;
    s.turning = true;
    s.headTurn = 10;
    s.headTurnTarget = 200;
    s.headTurning = true;
    int clunks = 0;
    int landed = -1;
    for (int frame = 1; frame <= 20; ++frame) {
        rig.Step();
        for (std::size_t i = 0; i < rig.director->LastCues().Count(); ++i) {
            clunks += std::string(rig.director->LastCues()[i]) == "CLUNK";
        }
        if (landed < 0 && s.topple == 1) {
            landed = frame;
        }
        if (frame == 1) {
            // One step of each turn, then both targets pinned.
            EXPECT_EQ(s.heading, 25);
            EXPECT_EQ(s.headingTarget, 25);
            EXPECT_EQ(s.headTurn, 15);
            EXPECT_EQ(s.headTurnTarget, 15);
        }
    }
    EXPECT_EQ(landed, 8);
    EXPECT_EQ(clunks, 1);
    EXPECT_EQ(s.headingTarget, s.heading);
}

// Stunned at stance 0, the robot rises to stance 1 once stunCount passes 4
// (the rule comes after the stance step, so the rise takes frames 2 to 11),
// and starts to fall only once it passes 5: in the frame after the stun
// phase wraps in the eleventh frame's drawing step.
TEST(MotionTest, StunnedRobotRisesBeforeItFalls) {
    DirectorRig rig;
    Scene& s = rig.MutableScene();
    StandIdle(s);
    s.sceneState = kMovingAlone;
    s.stunned = true;
    s.stunCount = 5;
    int upright = -1;
    int falling = -1;
    for (int frame = 1; frame <= 40; ++frame) {
        rig.Step();
        if (upright < 0 && s.stance == 1) {
            upright = frame;
        }
        if (falling < 0 && s.topple > 0) {
            falling = frame;
        }
    }
    EXPECT_EQ(upright, 11);
    EXPECT_EQ(falling, 12);
    EXPECT_EQ(s.topple, 1);
}

// Hoisted: topple runs back to 0 with a doubling step, lift climbs by 0.1 in
// 31 frames to about 3.1 (30 steps of 0.1 stay just below 3.0 in single
// precision) and the flag clears in the frame after.
TEST(MotionTest, LiftingRightsTheRobotAndRaisesIt) {
    DirectorRig rig;
    Scene& s = rig.MutableScene();
    StandIdle(s);
    s.sceneState = kMovingAlone;
    s.topple = 1;
    s.toppleStep = 0.005f;
    s.lifting = true;
    const int frames = rig.StepUntil([](const Scene& t) { return !t.lifting; }, 100);
    EXPECT_EQ(frames, 32);
    EXPECT_EQ(s.topple, 0);
    EXPECT_NEAR(s.lift, 3.1f, 1e-5f);
}

}  // namespace
}  // namespace director
