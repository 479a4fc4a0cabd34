/*
 * Advances an animated robot scene one frame at a time and collects the sound cues each frame asks
 * for. A step runs the main state first, then motion, episodes, ambient sounds and idle
 * transitions on one shared Scene, and ends with the drawing counters and the countdown. States
 * start a motion by setting a target and a flag; the motion rules clear the flag when it ends, and
 * the idle transitions then choose the next state. Scene decisions and the projection draw from
 * separate random streams, so neither shifts the other's numbers.
 */
#include "director/scene_director.h"

#include "config/strict_integer.h"
#include "director/drawing_random.h"
#include "director/gunner_episode.h"
#include "director/picture_choice.h"
#include "director/picture_placement.h"
#include "pictures/picture_selectors.h"
#include "director/rival_episode.h"
#include "director/second_tick.h"
#include "director/robot_counters.h"
#include "director/step_turn.h"
#include "director/topple_fall.h"

namespace director {

countdown::ReleaseMoment ReleaseMomentOf(const config::Settings& settings) {
    int year = 1999;
    try {
        year = config::StrToInt(settings.relYear);
    } catch (const config::NotAnInteger&) {
    }
    // Month and day pass through as set even when the year fell back, so an unreadable year gives
    // the same month and day in 1999.
    return countdown::MakeReleaseMoment(year, settings.relMonth, settings.relDay);
}

// The picture service is held by reference and must outlive the director. Scene fields not set
// here keep their start values, so a run begins in kMovingAlone with the robot walking in, and the
// first choice waits until that walk and the turn after it are over.
SceneDirector::SceneDirector(PictureService& pictures, const config::Settings& settings, const RunStart& start)
    : pictures_(pictures),
      pictDelay_(settings.pictDelay),
      usePics_(settings.usePics),
      random_(start.seed),
      drawingRandom_(DrawingRandomSeed(start.seed)),
      release_(ReleaseMomentOf(settings)),
      pendingEpisode_(start.episode) {
    scene_.soundOn = settings.sound;
    // Colour indexes 0..7 are material numbers 1..8; no selection is 0.
    scene_.bodyColour = settings.colBody + 1;
    scene_.headColour = settings.colHead + 1;
    scene_.otherColour = settings.colOther + 1;
}

// Lifting and toppling are not counted, so they do not hold back the idle transitions by
// themselves.
bool SceneDirector::RobotIdle() const {
    return !scene_.walkingIn && !scene_.turning && !scene_.headTurning && !scene_.stanceChanging;
}

// -360 to 355 in steps of 5.
float SceneDirector::RandomAngle() {
    // A draw of 80 gives 5 * (80 - 72) = 40 degrees. The result must stay a multiple of 5, because
    // StepTurn ends a turn on exact equality.
    return 5.0f * static_cast<float>(random_.Below(144) - 72);
}

FrameStep SceneDirector::Step(const countdown::LocalTime& now) {
    // The returned FrameStep refers to this same object, so a caller must read one step's cues
    // before asking for the next step.
    cues_.Clear();

    const FrameEnd stateEnd = SceneStateStep();
    if (stateEnd != FrameEnd::kDone) {
        return FrameStep{stateEnd, cues_};
    }

    MotionRules();

    if (scene_.sceneState == kRobotCut && scene_.rivalStage < kRivalRaisesArm) {
        DuelStep(scene_, cues_);
    }
    if (scene_.gunnerEpisode) {
        GunnerRecordStep(scene_, random_, cues_);
    }
    if (scene_.rivalEpisode) {
        RivalStep(scene_, cues_);
    }

    AmbientSounds();
    // Comes after the motion rules, so a motion that ended in this frame moves the state on at
    // once; the new state is acted on in the next frame.
    IdleTransitions();

    if (scene_.gunnerEpisode) {
        GunnerStageTransitions(scene_, random_);
    }

    // Must follow the transitions: the number of robot drawings depends on sceneState, which the
    // steps above may have changed.
    AdvanceDrawingCounters();

    // A second counted here is first seen by the next frame's state step and sound checks.
    if (countdown::UpdateCountdown(release_, now, countdown_)) TickSeconds(scene_);
    return FrameStep{FrameEnd::kDone, cues_};
}

FrameEnd SceneDirector::SceneStateStep() {
    Scene& s = scene_;
    switch (s.sceneState) {
        case kChoosing:
            return Choose();
        case kLoadPicture:
            return LoadPicture();
        case kShowPicture:
            // Steps of 0.025 take about 40 frames. Stopping at 0.975 and then setting 1 keeps
            // rounding in the sum from leaving the fade just off its end value.
            if (s.pictureFade < 0.975f) {
                s.pictureFade += 0.025f;
            } else {
                s.pictureFade = 1;
            }
            if (s.PictureStyle == kOutlineStyle) {
                // The tilt moves twice as fast as the fade, about 20 frames each way.
                if (s.pictureTilt < 0.975f) {
                    s.pictureTilt += 0.05f;
                } else {
                    s.pictureTilt = 1;
                }
            }
            // The comparison is strict: with a delay of 20 the picture goes at the 21st tick,
            // since the first tick may come just after the picture appears. The count is cleared
            // here because LoadPicture does not clear it.
            if (pictDelay_ < s.pictureSeconds) {
                s.sceneState = kFadeOut;
                s.pictureSeconds = 0;
            }
            break;
        case kFadeOut:
            // The last subtraction may leave the fade slightly below 0; the next frame sets it to
            // exactly 0 and returns to choosing.
            if (s.pictureFade > 0) {
                s.pictureFade -= 0.025f;
                if (s.pictureTilt > 0) {
                    s.pictureTilt -= 0.05f;
                } else {
                    s.pictureTilt = 0;
                }
            } else {
                s.pictureFade = 0;
                s.sceneState = kChoosing;
            }
            break;
        default:
            break;
    }
    return FrameEnd::kDone;
}

FrameEnd SceneDirector::LoadPicture() {
    Scene& s = scene_;
    if (s.CurrentPicture == kExternalPicture) {
        // Asked again in each frame while the load is pending, since sceneState then stays at
        // kLoadPicture.
        switch (pictures_.FinishExternal()) {
            case PictureLoad::kLoaded:
                break;
            case PictureLoad::kFailed:
                // As a file that vanished before the choice: choose again.
                s.sceneState = kChoosing;
                return FrameEnd::kCutShort;
            case PictureLoad::kPending:
                // The robot stands ready; the rest of the frame goes on.
                return FrameEnd::kDone;
        }
    }
    if (!PreparePicture(s, pictures_, s.CurrentPicture, s.PictureStyle)) {
        // As a file that can't be shown: choose again.
        s.sceneState = kChoosing;
        return FrameEnd::kCutShort;
    }
    s.pictureFade = 0;
    s.pictureTilt = 0;
    s.sceneState = kShowPicture;
    return FrameEnd::kDone;
}

// Choices 3 and 4: from one stance to the other; a stance between the two
// keeps its direction.
void SceneDirector::StanceFlip() {
    scene_.stanceChanging = true;
    // Exact comparison works because MotionRules sets a finished stance to exactly 0 or 1.
    if (scene_.stance == 1) {
        scene_.stanceStep = -0.1f;
    } else if (scene_.stance == 0) {
        scene_.stanceStep = 0.1f;
    }
}

FrameEnd SceneDirector::Choose() {
    Scene& s = scene_;
    int choice = random_.Below(7);
    // An episode asked for takes the first choice in which it could start,
    // whatever was drawn, so that it comes within a second or two.
    const bool episodeCouldStart = !s.rivalEpisode && s.gunnerStage == kNoGunners;
    if (episodeCouldStart && pendingEpisode_ == EpisodeOnDemand::kGunner) choice = 5;
    if (episodeCouldStart && pendingEpisode_ == EpisodeOnDemand::kRival) choice = 6;
    // A choice whose condition fails changes nothing, so the scene stays in kChoosing and draws
    // again in the next frame.
    bool acted = false;
    FrameEnd end = FrameEnd::kDone;
    switch (choice) {
        case 0:
            if (!s.gunnerEpisode && !s.rivalEpisode) {
                acted = true;
                end = PresentPicture();
            }
            break;
        case 1:
            acted = true;
            s.sceneState = kMovingAlone;
            s.headTurning = true;
            s.headTurnTarget = RandomAngle();
            break;
        case 2:
            if (!s.rivalEpisode) {
                acted = true;
                s.sceneState = kMovingAlone;
                // The body turns only with the stance below 0.5; above that the head turns
                // instead.
                if (s.stance < 0.5f) {
                    s.turning = true;
                    s.headingTarget = RandomAngle();
                } else {
                    s.headTurning = true;
                    s.headTurnTarget = RandomAngle();
                }
            }
            break;
        case 3:
            if (!s.rivalEpisode && s.gunnerStage == kNoGunners) {
                acted = true;
                s.sceneState = kMovingAlone;
                StanceFlip();
            }
            break;
        case 4:
            // During a rival episode only the head turns.
            if (s.gunnerStage == kNoGunners) {
                acted = true;
                if (!s.rivalEpisode) {
                    s.sceneState = kMovingAlone;
                    if (s.stance < 0.5f) {
                        s.turning = true;
                        s.headingTarget = RandomAngle();
                    } else {
                        StanceFlip();
                    }
                }
                // In a rival episode sceneState is left alone here, so choosing does not wait for
                // this head turn to end.
                s.headTurning = true;
                s.headTurnTarget = RandomAngle();
            }
            break;
        case 5:
            // One chance in 100 each time the choice comes up, unless the
            // episode was asked for and has not yet come (then it is taken
            // without that draw).
            if (!s.rivalEpisode && s.gunnerStage == kNoGunners &&
                (pendingEpisode_ == EpisodeOnDemand::kGunner || random_.Below(100) == 0)) {
                acted = true;
                if (pendingEpisode_ == EpisodeOnDemand::kGunner) pendingEpisode_ = EpisodeOnDemand::kNone;
                StartGunnerEpisode(s, random_, cues_);
            }
            break;
        // Unasked, each episode has a chance of 1/7 * 1/100, one in 700, at each choice made while
        // it could start.
        case 6:
            if (s.gunnerStage == kNoGunners && !s.rivalEpisode &&
                (pendingEpisode_ == EpisodeOnDemand::kRival || random_.Below(100) == 0)) {
                acted = true;
                if (pendingEpisode_ == EpisodeOnDemand::kRival) pendingEpisode_ = EpisodeOnDemand::kNone;
                if (!StartRivalEpisode(s, pictures_, cues_)) {
                    end = FrameEnd::kCutShort;
                }
            }
            break;
    }
    if (acted) {
        ++choicesTaken_[choice];
    }
    return end;
}

// Starts an external file loading before the robot moves into place, so that the load can run
// during the movement; LoadPicture collects the result later. A negative index means there is no
// file to load.
FrameEnd SceneDirector::PresentPicture() {
    Scene& s = scene_;
    const int fileIndex = ChooseNextPicture(s, random_, usePics_, usePics_ ? pictures_.ExternalFileCount() : 0);
    if (fileIndex >= 0) {
        if (pictures_.BeginExternal(fileIndex) == PictureLoad::kFailed) return FrameEnd::kCutShort;
    }

    // Gives -50 to 25 in steps of 5, which StepTurn can reach exactly.
    s.pictureHeading = 5 * random_.Below(16) - 50;
    PlaceForPicture(s);
    return FrameEnd::kDone;
}

void SceneDirector::MotionRules() {
    Scene& s = scene_;

    // Walking in from the left at heading 90, then turning to the viewer.
    if (s.walkingIn) {
        s.walkOffset += s.walkSpeed;
        // From -2.0 at 0.05 a frame the walk takes about 40 frames; the margin of 0.01 absorbs
        // rounding. The turn flag is set before StepTurn runs below, so the turn begins in this
        // same frame.
        if (s.walkOffset > -0.01f) {
            s.walkingIn = false;
            s.walkOffset = 0;
            s.headingTarget = 0;
            s.turning = true;
        }
    }

    StepTurn(s.heading, s.headingTarget, s.headingStep, s.turning);
    StepTurn(s.headTurn, s.headTurnTarget, s.headTurnStep, s.headTurning);

    if (s.stanceChanging) {
        s.stance += s.stanceStep;
        // Overshoot is cut back to exactly 0 or 1, which StanceFlip and the stun rule below
        // compare against. The step is reversed ready for the next change.
        if (s.stance > 1) {
            s.stanceChanging = false;
            s.stance = 1;
            s.stanceStep = -0.1f;
        } else if (s.stance < 0) {
            s.stanceChanging = false;
            s.stance = 0;
            s.stanceStep = 0.1f;
        }
    }

    // Hoisted by the gunners: righting itself while it rises to about 3.1.
    if (s.lifting) {
        s.topple -= s.toppleStep;
        if (s.topple < 0) {
            s.topple = 0;
        }
        // The step doubles until it is at least 0.5: from 0.005 it would go 0.01, 0.02 and so on
        // up to 0.64, then stay there.
        if (s.toppleStep < 0.5f) {
            s.toppleStep *= 2;
        }
        if (s.lift < 3.0f) {
            s.lift += 0.1f;
        } else {
            s.lifting = false;
        }
    }

    // Stunned for a while: up on two legs, then over with a clunk; no turn
    // goes on while the robot is down.
    if (s.stunCount > 4 && s.stance == 0) {
        s.stanceChanging = true;
        s.stanceStep = 0.1f;
    }
    if (s.stunCount > 5) {
        // Runs in every frame while the count is above 5, which is harmless because ToppleFall
        // does nothing once topple is 1. Setting the targets to the present angles makes StepTurn
        // find any turn already finished.
        ToppleFall(s, cues_);
        s.headingTarget = s.heading;
        s.headTurnTarget = s.headTurn;
    }
}

void SceneDirector::AmbientSounds() {
    Scene& s = scene_;

    // Past 30 quiet seconds each frame has 4 chances in 50 of a beep, shared evenly by four
    // sounds. With sound off no number is drawn, so the same seed can lead to a different scene.
    if (s.soundOn && s.quietSeconds > 30 && !s.gunnerEpisode && !s.rivalEpisode) {
        const int r = random_.Below(50);
        if (r < 4) {
            PlayCue(s, cues_, kBeeps[r]);
            s.quietSeconds = 0;
        }
    }
    if (s.soundOn && s.quietSeconds > 10 && s.gunnerEpisode && s.gunnerStage >= kBandArrives) {
        // Three chances in four per frame, so chatter follows almost at once after 10 quiet
        // seconds.
        const int r = random_.Below(4);
        if (r < 3) {
            PlayCue(s, cues_, kChatter[r]);
            s.quietSeconds = 0;
        }
    }
}

// Each block that starts a motion makes RobotIdle false, so the blocks after it wait until that
// motion is over. A picture pose therefore passes through stance down, turning and stance up one
// at a time before loading.
void SceneDirector::IdleTransitions() {
    Scene& s = scene_;
    if (RobotIdle() && s.sceneState == kMovingAlone) {
        s.sceneState = kChoosing;
    }
    if (RobotIdle() && s.sceneState == kPlacingForPicture) {
        s.sceneState = kLoadPicture;
    }
    // Facing the rival: stance down, turn to its line, stance up.
    if (RobotIdle() && s.duelFacing == 1) {
        // Reached once per finished motion, so the three parts follow one another over many
        // frames.
        if (s.stance > 0) {
            s.stanceChanging = true;
            s.stanceStep = -0.1f;
        } else if (s.heading != s.rival.placeAngle) {
            s.headingTarget = s.rival.placeAngle;
            s.turning = true;
        } else {
            s.stanceChanging = true;
            s.stanceStep = 0.1f;
            // Set as the stance starts to rise, not when it is up, so this block is not entered
            // again.
            s.duelFacing = 2;
        }
    }
    if (RobotIdle() && s.sceneState == kStanceDownForPicture) {
        s.headTurnTarget = 0;
        s.headTurning = true;
        s.headingTarget = static_cast<float>(s.pictureHeading);
        s.turning = true;
        s.sceneState = kTurningForPicture;
    }
    if (RobotIdle() && s.sceneState == kTurningForPicture) {
        s.stanceChanging = true;
        s.stanceStep = 0.1f;
        s.sceneState = kStanceUpForPicture;
    }
    if (RobotIdle() && s.sceneState == kStanceUpForPicture) {
        s.sceneState = kLoadPicture;
    }
}

// What the drawing shows from frame to frame moves here: the robot model's
// counters once per robot drawing (twice in the cut state, one per half),
// then the projection's state and the drawing's random numbers.
void SceneDirector::AdvanceDrawingCounters() {
    Scene& s = scene_;
    // With one drawing, robotDraw[1] keeps its old value, so readers must go by robotDrawCalls.
    // The count must not exceed the two places in that array.
    s.robotDrawCalls = s.sceneState == kRobotCut ? 2 : 1;
    for (int k = 0; k < s.robotDrawCalls; ++k) {
        AdvanceRobotCounters(s);
        s.robotDraw[k] = s.robot;
    }
    StepDrawingState(s, drawingRandom_);
}

}  // namespace director
