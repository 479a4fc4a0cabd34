#include "director/reset_scene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "director/scene_state.h"

namespace director {
namespace {

// A scene with every field moved away from its start value.
Scene Disturbed() {
    Scene s;
    s.sceneState = kRobotCut;
    s.pictureFade = 0.5f;
    s.pictureTilt = 0.5f;
    s.heading = -355;
    s.headingTarget = 40;
    s.headingStep = -5;
    s.walkOffset = 0;
    s.walkSpeed = 0.5f;
    s.headTurn = 370;
    s.headTurnTarget = 20;
    s.headTurnStep = -5;
    s.stance = 0.7f;
    s.stanceStep = -0.1f;
    s.topple = 1;
    s.toppleStep = 0.64f;
    s.lift = 3.1f;
    s.stunCount = -1000;
    s.walkingIn = false;
    s.turning = s.headTurning = s.stanceChanging = s.lifting = s.stunned = true;
    s.gunnerEpisode = true;
    s.gunnerStage = kGunnersGone;
    s.hoistDrop = 0.3f;
    s.gunners[2].distance = -4;
    s.rivalEpisode = true;
    s.rivalStage = kRivalGone;
    s.duelFacing = 2;
    s.duelSeconds = 9;
    s.splitApart = 1.1f;
    s.splitStep = 0.5f;
    s.rival.distance = 3;
    s.rivalPoseAngle = 45;
    s.bladeLength = -0.1f;
    s.bladeChanging = true;
    s.bladeStep = -0.1f;
    s.pictureSeconds = 7;
    s.quietSeconds = 44;
    s.pictureHeading = -35;
    s.soundOn = false;
    s.CurrentPicture = 999;
    s.PictureStyle = kScanStyle;
    s.LastPictureDraw = 12;
    s.robot.beamSweep = 55;
    return s;
}

TEST(ResetSceneTest, RestoresTheStartValuesAndKeepsTheRest) {
    Scene s = Disturbed();
    resetScene(s);
    const Scene start;

    // Back at the start values: the robot walks in again.
    EXPECT_EQ(s.sceneState, start.sceneState);
    EXPECT_EQ(s.pictureFade, start.pictureFade);
    EXPECT_EQ(s.pictureTilt, start.pictureTilt);
    EXPECT_EQ(s.heading, start.heading);
    EXPECT_EQ(s.headingTarget, start.headingTarget);
    EXPECT_EQ(s.headingStep, start.headingStep);
    EXPECT_EQ(s.walkOffset, start.walkOffset);
    EXPECT_EQ(s.walkSpeed, start.walkSpeed);
    EXPECT_EQ(s.headTurn, start.headTurn);
    EXPECT_EQ(s.headTurnTarget, start.headTurnTarget);
    EXPECT_EQ(s.headTurnStep, start.headTurnStep);
    EXPECT_EQ(s.stance, start.stance);
    EXPECT_EQ(s.stanceStep, start.stanceStep);
    EXPECT_EQ(s.topple, start.topple);
    EXPECT_EQ(s.toppleStep, start.toppleStep);
    EXPECT_EQ(s.lift, start.lift);
    EXPECT_EQ(s.stunCount, start.stunCount);
    EXPECT_EQ(s.walkingIn, true);
    EXPECT_FALSE(s.turning || s.headTurning || s.stanceChanging || s.lifting || s.stunned);
    EXPECT_FALSE(s.gunnerEpisode);
    EXPECT_EQ(s.gunnerStage, kNoGunners);
    EXPECT_EQ(s.hoistDrop, 0);
    EXPECT_FALSE(s.rivalEpisode);
    EXPECT_EQ(s.rivalStage, kNoRival);
    EXPECT_EQ(s.duelFacing, 0);
    EXPECT_EQ(s.duelSeconds, 0);
    EXPECT_EQ(s.splitApart, 0);
    EXPECT_EQ(s.splitStep, start.splitStep);

    // Untouched: the seconds that carry over an episode, the figures where
    // they stopped, the blade, the picture selection, sound and counters.
    const Scene before = Disturbed();
    EXPECT_EQ(s.pictureSeconds, before.pictureSeconds);
    EXPECT_EQ(s.quietSeconds, before.quietSeconds);
    EXPECT_EQ(s.pictureHeading, before.pictureHeading);
    EXPECT_EQ(s.gunners[2].distance, before.gunners[2].distance);
    EXPECT_EQ(s.rival.distance, before.rival.distance);
    EXPECT_EQ(s.rivalPoseAngle, before.rivalPoseAngle);
    EXPECT_EQ(s.bladeLength, before.bladeLength);
    EXPECT_EQ(s.bladeChanging, before.bladeChanging);
    EXPECT_EQ(s.bladeStep, before.bladeStep);
    EXPECT_EQ(s.soundOn, before.soundOn);
    EXPECT_EQ(s.CurrentPicture, before.CurrentPicture);
    EXPECT_EQ(s.PictureStyle, before.PictureStyle);
    EXPECT_EQ(s.LastPictureDraw, before.LastPictureDraw);
    EXPECT_EQ(s.robot.beamSweep, before.robot.beamSweep);
}

// The start values of the scene are the reset values: a fresh scene and a
// reset fresh one are the same bytes (both built in zeroed storage, so that
// padding compares equal too).
TEST(ResetSceneTest, StartValuesAreTheResetValues) {
    alignas(Scene) unsigned char freshBytes[sizeof(Scene)] = {};
    alignas(Scene) unsigned char resetBytes[sizeof(Scene)] = {};
    new (freshBytes) Scene;
    Scene* reset = new (resetBytes) Scene;
    resetScene(*reset);
    EXPECT_EQ(std::memcmp(freshBytes, resetBytes, sizeof(Scene)), 0);
}

}  // namespace
}  // namespace director
