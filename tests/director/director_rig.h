#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/settings.h"
#include "countdown/simulated_clock.h"
#include "director/picture_service.h"
#include "director/random.h"
#include "director/scene_director.h"
#include "director/scene_state.h"

namespace director {

// Pictures that load as the test says, noting each call.
class TestPictures : public PictureService {
public:
    int fileCount = 0;
    PictureLoad externalResult = PictureLoad::kLoaded;
    PictureLoad finishResult = PictureLoad::kLoaded;  // of a load begun at the choice
    bool prepareSucceeds = true;
    PictureMarkerCounts markers;  // what each reload's scan finds

    std::vector<std::string> calls;  // "BeginExternal", "FinishExternal", "PrepareTexture"
    std::vector<int> loadedFiles;
    int prepares = 0;

    int ExternalFileCount() override { return fileCount; }
    PictureLoad BeginExternal(int fileIndex) override {
        calls.push_back("BeginExternal");
        loadedFiles.push_back(fileIndex);
        return externalResult;
    }
    PictureLoad FinishExternal() override {
        calls.push_back("FinishExternal");
        return finishResult;
    }
    bool PrepareTexture(int, int, PictureMarkerCounts& found) override {
        calls.push_back("PrepareTexture");
        ++prepares;
        found = markers;
        return prepareSucceeds;
    }
};

// The settings of the rig's runs: a release far off, so the countdown never
// shows the passed text.
inline config::Settings RigSettings(bool soundOn = true) {
    config::Settings settings;
    settings.relYear = "2030";
    settings.relMonth = 0;
    settings.relDay = 0;
    settings.sound = soundOn;
    return settings;
}

// A director stepped frame by frame at 60 frames a second on a simulated
// clock, its cues played after each step as a run plays them.
class DirectorRig {
public:
    static constexpr std::int64_t kFrameMicros = 16667;

    explicit DirectorRig(std::uint32_t seed = 1, bool soundOn = true)
        : DirectorRig(seed, RigSettings(soundOn)) {}
    DirectorRig(std::uint32_t seed, const config::Settings& settings, EpisodeOnDemand episode = EpisodeOnDemand::kNone)
        : director(std::make_unique<SceneDirector>(pictures, settings, RunStart{seed, episode})) {}

    Scene& MutableScene() { return director->MutableScene(); }
    const Scene& GetScene() const { return director->GetScene(); }

    FrameEnd Step() {
        const FrameStep step = director->Step(clock.Now());
        for (std::size_t i = 0; i < step.cues.Count(); ++i) {
            if (!step.cues.ToPlay(i) || !director->GetScene().soundOn) continue;
            const bool ok = cueResult ? cueResult(step.cues[i]) : true;
            if (ok) {
                played.push_back(step.cues[i]);
            } else {
                director->SwitchSoundOff();
            }
        }
        clock.Advance(kFrameMicros);
        ++frames;
        return step.end;
    }

    // Steps until done(scene) holds after a frame; the number of frames
    // taken, or -1 when it does not hold within limit frames.
    template <typename Done>
    int StepUntil(Done done, int limit) {
        for (int n = 1; n <= limit; ++n) {
            Step();
            if (done(director->GetScene())) {
                return n;
            }
        }
        return -1;
    }

    TestPictures pictures;
    countdown::SimulatedClock clock{countdown::LocalTime{2024, 6, 1, 12, 0, 0, 0}};
    std::function<bool(const char*)> cueResult;  // empty: every cue plays
    std::vector<std::string> played;             // cues that reached the sound device
    std::unique_ptr<SceneDirector> director;
    long long frames = 0;
};

// The first seed from 1 on whose random sequence satisfies draws(random).
template <typename Draws>
std::uint32_t SeedWhere(Draws draws) {
    for (std::uint32_t seed = 1;; ++seed) {
        Random random(seed);
        if (draws(random)) {
            return seed;
        }
    }
}

// The robot standing idle at heading 0 in the choosing state, as after the
// walk-in, with no motion going on.
inline void StandIdle(Scene& scene) {
    scene.walkingIn = false;
    scene.walkOffset = 0;
    scene.heading = 0;
    scene.headingTarget = 0;
    scene.turning = false;
    scene.sceneState = kChoosing;
}

}  // namespace director
