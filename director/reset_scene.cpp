/*
 * Writes the start values straight into the scene, which ends either episode and sends the robot
 * on a new walk in.
 */
#include "director/reset_scene.h"

namespace director {

void resetScene(Scene& scene) {
    scene.pictureFade = 0;
    scene.pictureTilt = 0;
    scene.sceneState = kMovingAlone;
    scene.heading = 90;
    scene.headingTarget = 0;
    scene.walkOffset = -2.0f;
    scene.headTurn = 0;
    scene.walkSpeed = 0.05f;
    scene.headTurnStep = 5;
    scene.headTurnTarget = 0;
    scene.headingStep = 5;
    scene.stance = 0;
    scene.stanceStep = 0.1f;
    scene.topple = 0;
    scene.toppleStep = 0.005f;
    scene.lift = 0;
    // Also lifts the -1000 that the hoist stage sets.
    scene.stunCount = 0;
    scene.walkingIn = true;
    scene.turning = false;
    scene.headTurning = false;
    scene.stanceChanging = false;
    scene.lifting = false;
    scene.stunned = false;
    scene.gunnerEpisode = false;
    scene.gunnerStage = kNoGunners;
    scene.hoistDrop = 0;
    scene.duelFacing = 0;
    scene.duelSeconds = 0;
    scene.splitApart = 0;
    // The rival's split doubles this step each frame, so the next split needs it small again.
    scene.splitStep = 0.000125f;
    scene.rivalStage = kNoRival;
    scene.rivalEpisode = false;
}

}  // namespace director
