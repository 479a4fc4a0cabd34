/*
 * Runs the rival's visit as a chain of stages in scene.rivalStage. StartRivalEpisode sets the
 * records, then RivalStep moves walk, arm, turn and blade and picks the next stage once they all
 * rest. The robot's side meets it in shared scene fields: duelFacing at 2 releases the stroke, and
 * the finished stroke sets sceneState to kRobotCut. From there DuelStep times the fall and the
 * wait before the rival goes on, and resetScene ends the visit.
 */
#include "director/rival_episode.h"

#include "director/reset_scene.h"
#include "director/step_turn.h"
#include "director/topple_fall.h"

namespace director {

bool RivalIdle(const Scene& scene) {
    const FigureState& v = scene.rival;
    return !v.walking && !v.turning && !v.armMoving && !scene.bladeChanging;
}

void initRival(Scene& scene) {
    FigureState& v = scene.rival;
    v.placeAngle = 45;
    v.facingTarget = 0;
    v.distance = -6.5f;
    v.aimAngle = 0;
    // The walk in covers 5 units, from -6.5 to -1.5, so it takes about 200 frames.
    v.speed = 0.025f;
    v.distanceTarget = -1.5f;
    v.aimStep = 5;
    v.aimTarget = 0;
    v.turnStep = 5;
    v.armRaise = 0;
    v.armStep = 0.2f;
    v.facing = 10;
    v.waddleStep = 5;
    v.shotProgress = 0;
    v.walking = true;
    v.turning = false;
    v.aiming = false;
    v.armMoving = false;
    v.shooting = false;
    v.bobbing = false;
    v.activeArm = 0;
    v.scale[0] = v.scale[1] = v.scale[2] = 3.0f;
    scene.rivalPoseAngle = 90;
    scene.bladeLength = 0;
    scene.bladeChanging = false;
    scene.bladeStep = 0.1f;
}

bool StartRivalEpisode(Scene& scene, PictureService& pictures, FrameCues& cues) {
    // The face first: a rival whose face can't be made doesn't come, and the
    // scene chooses again.
    if (!PreparePicture(scene, pictures, kRivalFacePicture, kScanStyle)) return false;
    scene.rivalEpisode = true;
    initRival(scene);
    scene.rivalStage = kRivalWalksIn;
    // Holds the stroke back: kBladeOut waits until this is 2.
    scene.duelFacing = 1;
    PlayCue(scene, cues, Cue::kRival);
    return true;
}

void DuelStep(Scene& scene, FrameCues& cues) {
    if (scene.topple < 1) {
        ToppleFall(scene, cues);
        // Seconds count from the end of the fall.
        scene.duelSeconds = 0;
        return;
    }
    if (scene.duelSeconds > 6) {
        scene.rivalStage = kRivalRaisesArm;
    } else if (scene.duelSeconds == 3 && !scene.bladeChanging && scene.bladeLength > 0) {
        // duelSeconds can stay at 3 for many frames; the tests on bladeChanging and bladeLength
        // let the blade start in, and its cue sound, just once.
        scene.bladeChanging = true;
        scene.bladeStep = -0.1f;
        PlayCue(scene, cues, Cue::kSabreOff);
    }
}

void RivalStep(Scene& scene, FrameCues& cues) {
    FigureState& v = scene.rival;

    if (v.walking) {
        v.distance += v.speed;
        // Speed is positive, so each new target must lie further on than the last.
        if (v.distance > v.distanceTarget) {
            v.walking = false;
            v.distance = v.distanceTarget;
        }
    }

    if (v.armMoving) {
        v.armRaise += v.armStep;
        bool finished = false;
        if (v.armRaise > 1) {
            v.armMoving = false;
            v.armRaise = 1;
            finished = true;
        } else if (v.armRaise < 0) {
            v.armMoving = false;
            v.armRaise = 0;
            finished = true;
        }
        // What the end of an arm movement means depends on the stage: the raise brings out the
        // blade, the stroke cuts the robot, and from kRivalRaisesArm on it has no further effect.
        // The order of the stage values matters here.
        if (finished) {
            if (scene.rivalStage == kBladeOut) {
                scene.bladeChanging = true;
                scene.bladeStep = 0.1f;
                PlayCue(scene, cues, Cue::kSabreOn);
            } else if (scene.rivalStage < kRivalRaisesArm) {
                // The stroke is down: the robot is cut.
                scene.rivalStage = kRobotCutDown;
                scene.sceneState = kRobotCut;
                scene.headTurning = false;
            }
        }
    }

    StepTurn(v.placeAngle, v.facingTarget, v.turnStep, v.turning);

    // Not clamped: the blade rests just above 1 out and about -0.1 in.
    if (scene.bladeChanging) {
        scene.bladeLength += scene.bladeStep;
        if (scene.bladeLength > 1 || scene.bladeLength < 0) {
            scene.bladeChanging = false;
        }
    }

    // Tested after the movements, so a blade started above in this frame already holds the stage
    // back.
    if (!RivalIdle(scene)) {
        return;
    }
    switch (scene.rivalStage) {
        case kRivalWalksIn:
            v.armMoving = true;
            v.armStep = 0.2f;
            v.distanceTarget = -0.9f;
            v.walking = true;
            scene.rivalStage = kBladeOut;
            break;
        case kBladeOut:
            if (scene.duelFacing == 2) {
                scene.rivalStage = kStroke;
            }
            break;
        // The stage stays as it is; armMoving keeps this case from running again, and the cue from
        // repeating, until the stroke ends above.
        case kStroke:
            v.armMoving = true;
            v.armStep = -0.2f;
            PlayCue(scene, cues, Cue::kCut);
            break;
        case kRivalRaisesArm:
            v.armMoving = true;
            v.armStep = 0.1f;
            v.activeArm = 1;
            scene.rivalStage = kHalvesFlyApart;
            break;
        case kHalvesFlyApart:
            // The halves speed up: from 0 with a splitStep of 0.01, the gains are 0.02, 0.04, 0.08
            // and so on, passing 1 in the sixth frame.
            scene.splitStep *= 2;
            scene.splitApart += scene.splitStep;
            if (scene.splitApart > 1) {
                scene.rivalStage = kRivalTurnsAway;
                v.distanceTarget = 0;
                v.walking = true;
                v.armMoving = true;
                v.armStep = -0.1f;
            }
            break;
        case kRivalTurnsAway:
            v.facingTarget = 25;
            v.turning = true;
            scene.rivalStage = kRivalWalksOff;
            break;
        case kRivalWalksOff:
            v.distanceTarget = 3.0f;
            v.walking = true;
            scene.rivalStage = kRivalGone;
            break;
        case kRivalGone:
            resetScene(scene);
            break;
        default:
            break;
    }
}

}  // namespace director
