#pragma once

#include <cstdint>

#include "countdown/countdown.h"
#include "countdown/release_moment.h"
#include "director/frame_cues.h"
#include "director/episode_on_demand.h"
#include "director/frame_hooks.h"
#include "director/play_cue.h"
#include "director/random.h"
#include "director/scene_state.h"

namespace director {

// What the saver window gives the director when it is shown.
struct DirectorSetup {
    std::uint32_t seed = 1;  // the clock's seconds, or --seed
    bool soundOn = true;     // the Sound setting
    int bodyColour = 3;      // material numbers 1..8: colour index + 1
    int headColour = 7;
    int otherColour = 8;
    countdown::ReleaseMoment release;
    EpisodeOnDemand episode = EpisodeOnDemand::kNone;  // --episode
};

// How a frame ended.
enum class FrameEnd {
    kDone,
    // A picture failed to load: the frame stopped there (no motion, drawing,
    // countdown or swap); the next frame goes on from the state as left.
    kCutShort,
    // The picture loader rejected an external picture: close the saver.
    kCloseSaver,
};

// The frame procedure and the state it steps. One instance per saver
// window; the scene's random numbers live here and nowhere else.
class SceneDirector {
public:
    SceneDirector(FrameHooks& hooks, const DirectorSetup& setup);

    // Advances the scene by one frame and draws it, in the twelve steps of
    // the frame: clear, scene state, motion, duel, gunners, rival, ambient
    // sounds, idle transitions, gunner stages, drawing, countdown, swap.
    FrameEnd Timer1Timer();

    const Scene& GetScene() const { return scene_; }
    Scene& MutableScene() { return scene_; }
    Random& SceneRandom() { return random_; }

    // The names of the cues asked for during the last frame.
    const FrameCues& Cues() const { return cues_; }
    // The countdown line of the last frame.
    const char* CountdownLine() const { return countdown_.line; }
    int PreviousSeconds() const { return countdown_.previousSeconds; }

    // How often each choice of the choosing state (r mod 7) has acted since
    // the start: its condition held (and for 5 and 6 the episode started).
    long long ChoicesTaken(int choice) const { return choicesTaken_[choice]; }

private:
    CueOutput Output() { return CueOutput{hooks_, cues_}; }
    FrameEnd SceneStateStep();
    FrameEnd Choose();
    FrameEnd PresentPicture();
    void MotionRules();
    void AmbientSounds();
    void IdleTransitions();
    void Drawing();
    void StanceFlip();
    float RandomAngle();
    bool RobotIdle() const;

    FrameHooks& hooks_;
    Scene scene_;
    Random random_;
    FrameCues cues_;
    countdown::ReleaseMoment release_;
    countdown::CountdownState countdown_;
    long long choicesTaken_[7] = {};
    EpisodeOnDemand pendingEpisode_;  // not yet started
};

}  // namespace director
