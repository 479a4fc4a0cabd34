#pragma once

#include <cstdint>

#include "config/settings.h"
#include "countdown/countdown.h"
#include "countdown/local_time.h"
#include "countdown/release_moment.h"
#include "director/episode_on_demand.h"
#include "director/frame_cues.h"
#include "director/picture_service.h"
#include "director/random.h"
#include "director/scene_state.h"

namespace director {

// How a run starts besides its settings.
struct RunStart {
    std::uint32_t seed = 1;  // the clock's seconds, or --seed
    EpisodeOnDemand episode = EpisodeOnDemand::kNone;  // --episode
};

// How a frame's step ended.
enum class FrameEnd {
    kDone,
    // A picture failed to load: the step stopped there (no motion, drawing
    // state or countdown); nothing is drawn, and the next frame goes on from
    // the state as left.
    kCutShort,
};

// What one step gives the run: how it ended and the cues it asked for.
struct FrameStep {
    FrameEnd end = FrameEnd::kDone;
    const FrameCues& cues;
};

// The release moment of the settings: the year's text as a number, or the
// default year 1999 when it is not a whole number (the settings' loader has
// said so).
countdown::ReleaseMoment ReleaseMomentOf(const config::Settings& settings);

// Steps the scene one frame at a time. Everything that moves is advanced here,
// the drawing's own state included, so the drawing takes the scene as it is
// and changes nothing: a frame can be drawn any number of times, or not at
// all, and the next frame is the same. The scene's and the drawing's random
// numbers live here and nowhere else.
class SceneDirector {
public:
    SceneDirector(PictureService& pictures, const config::Settings& settings, const RunStart& start);

    // Advances the scene by one frame, with `now` as the countdown's clock:
    // the scene state, the robot's motion, the episodes, the ambient sounds,
    // the idle transitions, the robot's and the drawing's counters, the
    // countdown and its second tick.
    FrameStep Step(const countdown::LocalTime& now);

    // A cue the run was asked to play could not be played: sound is off for
    // the rest of the run.
    void SwitchSoundOff() { scene_.soundOn = false; }

    const Scene& GetScene() const { return scene_; }
    // For tests that set up a state to step from.
    Scene& MutableScene() { return scene_; }
    Random& SceneRandom() { return random_; }

    // The cues the last step asked for, played or not.
    const FrameCues& LastCues() const { return cues_; }
    // The countdown line as of the last step.
    const char* CountdownLine() const { return countdown_.line; }

    // How often each choice of the choosing state (r mod 7) has acted since
    // the start: its condition held (and for 5 and 6 the episode started).
    long long ChoicesTaken(int choice) const { return choicesTaken_[choice]; }

private:
    FrameEnd SceneStateStep();
    FrameEnd Choose();
    FrameEnd LoadPicture();
    FrameEnd PresentPicture();
    void MotionRules();
    void AmbientSounds();
    void IdleTransitions();
    void AdvanceDrawingCounters();
    void StanceFlip();
    float RandomAngle();
    bool RobotIdle() const;

    PictureService& pictures_;
    const int pictDelay_;
    const bool usePics_;
    Scene scene_;
    Random random_;
    Random drawingRandom_;
    FrameCues cues_;
    countdown::ReleaseMoment release_;
    countdown::CountdownState countdown_;
    long long choicesTaken_[7] = {};
    EpisodeOnDemand pendingEpisode_;  // not yet started
};

}  // namespace director
