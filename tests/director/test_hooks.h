#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "countdown/simulated_clock.h"
#include "director/frame_hooks.h"
#include "director/random.h"
#include "director/scene_director.h"
#include "director/scene_state.h"

namespace director {

// Frame hooks that record what the director asks of them, with a simulated
// clock that the fixture moves on by one frame period after each frame.
class TestHooks : public FrameHooks {
public:
    int pictDelay = 20;
    bool useDir = false;
    int fileCount = 0;
    PictureLoad externalResult = PictureLoad::kLoaded;
    PictureLoad finishResult = PictureLoad::kLoaded;  // of a load begun at the choice
    bool reloadSucceeds = true;
    std::function<bool(const char*)> cueResult;  // empty: every cue plays

    std::vector<std::string> calls;   // hook names in call order, when logging
    std::vector<std::string> played;  // cues that reached the sound hook
    std::vector<int> loadedFiles;
    std::vector<RobotCounters> drawnCounters;  // robotDraw[k] of every drawing call
    int reloads = 0;
    bool logging = false;

    countdown::SimulatedClock clock{countdown::LocalTime{2024, 6, 1, 12, 0, 0, 0}};

    void ClearBuffers() override { Log("ClearBuffers"); }
    int PictDelay() override {
        Log("PictDelay");
        return pictDelay;
    }
    bool UseDir() override {
        Log("UseDir");
        return useDir;
    }
    int PictureFileCount() override {
        Log("PictureFileCount");
        return fileCount;
    }
    PictureLoad LoadExternalPicture(int fileIndex) override {
        Log("LoadExternalPicture");
        loadedFiles.push_back(fileIndex);
        return externalResult;
    }
    PictureLoad FinishExternalPicture() override {
        Log("FinishExternalPicture");
        return finishResult;
    }
    bool ReloadPictureTexture(const Scene&) override {
        Log("ReloadPictureTexture");
        ++reloads;
        return reloadSucceeds;
    }
    void DrawScene(const Scene& scene) override {
        Log("DrawScene");
        for (int k = 0; k < scene.robotDrawCalls; ++k) {
            drawnCounters.push_back(scene.robotDraw[k]);
        }
    }
    void Swap() override { Log("Swap"); }
    bool PlayCue(const char* name) override {
        Log(std::string("PlayCue ") + name);
        const bool ok = cueResult ? cueResult(name) : true;
        if (ok) {
            played.push_back(name);
        }
        return ok;
    }
    countdown::LocalTime Now() override {
        Log("Now");
        return clock.Now();
    }

private:
    void Log(const std::string& call) {
        if (logging) {
            calls.push_back(call);
        }
    }
};

// A director on test hooks, stepped frame by frame at 60 frames a second.
class DirectorRig {
public:
    static constexpr std::int64_t kFrameMicros = 16667;

    explicit DirectorRig(std::uint32_t seed = 1, bool soundOn = true) {
        DirectorSetup setup;
        setup.seed = seed;
        setup.soundOn = soundOn;
        setup.release = countdown::MakeReleaseMoment(2030, 0, 0);
        director = std::make_unique<SceneDirector>(hooks, setup);
    }

    Scene& MutableScene() { return director->MutableScene(); }

    FrameEnd Step() {
        const FrameEnd end = director->Timer1Timer();
        hooks.clock.Advance(kFrameMicros);
        ++frames;
        return end;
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

    TestHooks hooks;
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
    scene.sceneState = 0;
}

}  // namespace director
