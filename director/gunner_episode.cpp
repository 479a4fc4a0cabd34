/*
 * Plays the gunners' episode as a chain of stages kept in scene.gunnerStage. StartGunnerEpisode
 * sets the first stage and fills the records; GunnerRecordStep then advances each record's walk,
 * turn, arm and shot, and GunnerStageTransitions starts the next movement once the current one is
 * finished. The two work together through the records' motion flags: a transition raises a flag,
 * the step lowers it, and GunnerIdle reports when they are all down. The last stage ends in
 * resetScene.
 */
#include "director/gunner_episode.h"

#include "director/reset_scene.h"
#include "director/step_turn.h"

namespace director {

namespace {

constexpr float kStageFourAngles[4] = {57, -57, 135, -135};

// 1.2 to 1.6 in steps of 0.1.
float RandomScale(Random& random) {
    return 1.2f + 0.1f * static_cast<float>(random.Below(5));
}

bool AllGunnersIdle(const Scene& scene) {
    for (const FigureState& g : scene.gunners) {
        if (!GunnerIdle(g)) {
            return false;
        }
    }
    return true;
}

void StepGunner(Scene& scene, FigureState& g, Random& random, FrameCues& cues) {
    // Walk. Walking in it stops within a step of its target; walking away it
    // jumps to the target once less than 2 units short of it.
    if (g.walking) {
        g.distance += g.speed;
        // Walking in at speed 0.0125 to -1.01, a gunner stops once beyond -1.0225. Leaving for -4
        // the speed is negative, so the lower bound already holds and the upper one decides: the
        // walk ends below -2.
        if (g.distance > g.distanceTarget - g.speed && g.distance < g.distanceTarget + 2) {
            g.walking = false;
            g.distance = g.distanceTarget;
            if (scene.gunnerStage == kBandArrives) {
                g.facingTarget = 0;
                g.turning = true;
            }
            if (scene.gunnerStage == kGunnerShoots) {
                g.facingTarget = 0;
                g.turning = true;
                g.armMoving = true;
                g.activeArm = random.Below(2);
                PlayCue(scene, cues, Cue::kShoot);
            }
            if (scene.gunnerStage == kBandLeaves) {
                // The first record to arrive ends the stage for all four.
                scene.gunnerStage = kGunnersGone;
            }
        } else {
            g.facing += g.waddleStep;
            // The facing swings about its target: around 0 it runs to 15, turns, runs to -15 and
            // turns again. This needs facing to be near the target already, so a gunner must
            // finish turning before it walks away.
            if (g.facing < g.facingTarget - 10 || g.facing > g.facingTarget + 10) {
                g.waddleStep = -g.waddleStep;
            }
        }
    }

    StepTurn(g.facing, g.facingTarget, g.turnStep, g.turning);

    if (g.armMoving) {
        g.armRaise += g.armStep;
        if (g.armRaise > 1) {
            g.armMoving = false;
            g.armRaise = 1;
            g.armStep = -0.1f;
            g.shooting = true;
        } else if (g.armRaise < 0) {
            g.armMoving = false;
            g.armRaise = 0;
            g.armStep = 0.1f;
            g.shooting = true;
        }
    }

    // A shot in flight freezes once another gunner's shot has stunned the robot.
    if (g.shooting && !scene.stunned) {
        if (g.shotProgress < 0.5f) {
            g.shotProgress += 0.05f;
        } else {
            // About ten steps of 0.05 lead here. The records walk in step and run in index order,
            // so the first gunner's shot lands first and the others can be left with shooting
            // still set.
            g.shotProgress = 0;
            scene.stunned = true;
            g.shooting = false;
        }
    }

    // Arms bob between 0.5 and 1 until stage 6, then run down to 0 and stop.
    if (g.bobbing) {
        g.armRaise += g.armStep;
        if (g.armRaise >= 1) {
            g.armStep = -0.1f;
        } else if (scene.gunnerStage >= kBandTurnsAway) {
            // An arm still on its way up when the band turns away first reaches 1 and then runs
            // down.
            if (g.armRaise <= 0) {
                g.bobbing = false;
                g.armStep = 0;
            }
        } else if (g.armRaise <= 0.5f) {
            g.armStep = 0.2f;
        }
    }

    // Once per record, so the tube moves by 0.025 a frame.
    if ((scene.gunnerStage == kBandArrives || scene.gunnerStage == kRobotHoisted) && scene.hoistDrop < 1) {
        scene.hoistDrop += 0.00625f;
    }
    if (scene.gunnerStage >= kBandTurnsAway && scene.hoistDrop > 0) {
        scene.hoistDrop -= 0.00625f;
    }
}

}  // namespace

// Bobbing isn't counted, so a band whose arms still bob can pass to its next stage.
bool GunnerIdle(const FigureState& gunner) {
    return !gunner.walking && !gunner.turning && !gunner.aiming && !gunner.armMoving &&
           !gunner.shooting;
}

// Reads gunnerStage, so the stage has to be set before the call. It also makes speed positive
// again after a walk away, which the transitions rely on when they negate it.
void initGunners(Scene& scene, Random& random) {
    const bool stageFour = scene.gunnerStage == kBandArrives;
    for (int i = 0; i < 4; ++i) {
        FigureState& g = scene.gunners[i];
        g.placeAngle = stageFour ? kStageFourAngles[i] : 90.0f * static_cast<float>(i + 1);
        g.distance = stageFour ? -3.5f : -2.0f;
        g.facingTarget = 0;
        g.aimAngle = 0;
        g.aimTarget = 0;
        g.armRaise = 0;
        g.shotProgress = 0;
        g.speed = 0.0125f;
        g.distanceTarget = -1.01f;
        g.aimStep = 5;
        g.turnStep = 5;
        g.waddleStep = 5;
        g.armStep = 0.2f;
        g.facing = 10;
        g.walking = true;
        g.turning = false;
        g.aiming = false;
        g.armMoving = false;
        g.shooting = false;
        g.bobbing = false;
        g.activeArm = 0;
        // Each scale takes one random number, so changing this loop or its place shifts everything
        // drawn later from the same generator.
        for (float& s : g.scale) {
            s = RandomScale(random);
        }
    }
}

void StartGunnerEpisode(Scene& scene, Random& random, FrameCues& cues) {
    scene.gunnerEpisode = true;
    scene.gunnerStage = kGunnerShoots;
    initGunners(scene, random);
    PlayCue(scene, cues, Cue::kChatter1);
}

void GunnerRecordStep(Scene& scene, Random& random, FrameCues& cues) {
    for (FigureState& g : scene.gunners) {
        StepGunner(scene, g, random, cues);
    }
}

// Each transition starts a motion that the next test waits for, so the plain ifs in stage order
// don't run through several stages in one frame.
void GunnerStageTransitions(Scene& scene, Random& random) {
    FigureState& first = scene.gunners[0];
    if (scene.gunnerStage == kGunnerShoots && GunnerIdle(first) && scene.topple == 1) {
        scene.gunnerStage = kGunnerTurnsAway;
        first.facingTarget = -180;
        first.turning = true;
    }
    if (scene.gunnerStage == kGunnerTurnsAway && GunnerIdle(first)) {
        scene.gunnerStage = kGunnerLeaves;
        first.distanceTarget = -4.0f;
        first.speed = -first.speed;
        first.walking = true;
    }
    if (scene.gunnerStage == kGunnerLeaves && GunnerIdle(first)) {
        scene.gunnerStage = kBandArrives;
        initGunners(scene, random);
        // Has to follow initGunners, which clears bobbing and the arm values. Random raises of 0
        // to 0.9 and a random direction put the arms out of step.
        for (FigureState& g : scene.gunners) {
            g.bobbing = true;
            g.armRaise = 0.1f * static_cast<float>(random.Below(10));
            g.armStep = random.Below(2) == 1 ? 0.2f : -0.1f;
            g.activeArm = -1;
        }
    }
    if (scene.gunnerStage == kBandArrives && AllGunnersIdle(scene)) {
        scene.gunnerStage = kRobotHoisted;
        scene.lifting = true;
        scene.headingTarget = 90;
        scene.turning = true;
        scene.toppleStep = 0.005f;
        // Keeps the stun consequences from pinning the turn and toppling the
        // robot again while it is hoisted.
        scene.stunCount = -1000;
    }
    if (scene.gunnerStage == kRobotHoisted && !scene.lifting && scene.hoistDrop >= 1) {
        scene.gunnerStage = kBandTurnsAway;
        for (FigureState& g : scene.gunners) {
            g.facingTarget = 180;
            g.turning = true;
        }
    }
    if (scene.gunnerStage == kBandTurnsAway && AllGunnersIdle(scene)) {
        scene.gunnerStage = kBandLeaves;
        for (FigureState& g : scene.gunners) {
            g.distanceTarget = -6.0f;
            g.speed = -g.speed;
            g.walking = true;
        }
    }
    if (scene.gunnerStage == kGunnersGone) {
        resetScene(scene);
    }
}

}  // namespace director
