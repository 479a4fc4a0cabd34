#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "countdown/local_time.h"
#include "countdown/simulated_clock.h"
#include "director/frame_hooks.h"
#include "director/scene_director.h"
#include "director/scene_settings.h"

namespace director {

struct HeadlessOptions {
    std::uint32_t seed = 1;
    long long frames = 0;
    countdown::LocalTime clock;       // the simulated clock's start
    std::int64_t frameMicros = 16667;  // the clock's advance per frame
    EpisodeOnDemand episode = EpisodeOnDemand::kNone;
};

// What a run without a window does for pictures and sound. Left empty, every
// external picture loads, every texture reload succeeds and every cue plays
// (silently), as on a machine with a sound device.
struct HeadlessServices {
    std::function<PictureLoad(const std::string& path)> loadPicture;
    // The end of a load that loadPicture began (FrameHooks::FinishExternalPicture).
    std::function<PictureLoad()> finishPicture;
    // The picture texture's reload without GL (canvas, markers); false when
    // it failed and was reported.
    std::function<bool(const Scene& scene)> reloadTexture;
    std::function<bool(const char* name)> playCue;
};

// Frame hooks with no window: nothing is cleared, drawn or shown; the clock
// is simulated and moves on by one frame period after each frame.
class HeadlessHooks : public FrameHooks {
public:
    HeadlessHooks(const SceneSettings& settings, const countdown::LocalTime& start,
                  HeadlessServices services);

    void ClearBuffers() override {}
    int PictDelay() override { return settings_.pictDelay; }
    bool UseDir() override { return settings_.useDir; }
    int PictureFileCount() override;
    PictureLoad LoadExternalPicture(int fileIndex) override;
    PictureLoad FinishExternalPicture() override;
    bool ReloadPictureTexture(const Scene& scene) override;
    void DrawScene(const Scene&) override {}
    void Swap() override {}
    bool PlayCue(const char* name) override;
    countdown::LocalTime Now() override { return clock_.Now(); }

    void AdvanceClock(std::int64_t micros) { clock_.Advance(micros); }

private:
    const SceneSettings& settings_;
    countdown::SimulatedClock clock_;
    HeadlessServices services_;
};

struct HeadlessResult {
    long long framesRun = 0;
    bool saverClosed = false;  // a rejected picture closed the saver
};

// Steps options.frames frames with the simulated clock and writes one trace
// line per frame to trace. Ends early, after that frame's line, when a
// rejected picture closes the saver.
HeadlessResult RunHeadless(const HeadlessOptions& options, const SceneSettings& settings,
                           std::ostream& trace, HeadlessServices services = {});

}  // namespace director
