#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "config/settings.h"
#include "countdown/local_time.h"
#include "director/episode_on_demand.h"
#include "director/scene_director.h"
#include "models/scene_stage.h"
#include "platform/application.h"
#include "platform/audio_cue_player.h"
#include "shell/command_line.h"
#include "shell/frame_rate_meter.h"
#include "shell/picture_services.h"
#include "shell/run_clock.h"
#include "shell/run_loop.h"
#include "shell/saver_input_hook.h"
#include "shell/trace_file.h"

namespace shell {

// What a run is, as its command line asks for it.
struct RunSpec {
    std::uint32_t seed = 1;
    director::EpisodeOnDemand episode = director::EpisodeOnDemand::kNone;
    // --clock: the simulated clock's start (shell/run_clock.h); none: the
    // real local time.
    std::optional<countdown::LocalTime> clock;
    std::int64_t frameMicros = 16667;  // one frame period: the clock's advance per frame
    long long holdAt = 0;  // --frames in a window: frame N stays on the screen; 0: no hold
    bool showFps = false;
    std::string traceFile;  // --trace, when not empty
    // A run on the screen ends at any moment: its trace lines are handed
    // over as written. A run without a window waits for its reader.
    bool liveTrace = true;
};

// A window's run as the command line asks for it: its seed --seed, else
// the clock's seconds mixed with `hostWindow` (one scene a monitor).
RunSpec WindowRunSpec(const Options& options, unsigned long hostWindow);

// What a host tells a run about where it is shown, once, at its start.
struct RunPlace {
    int width = 1280;  // the drawing's size in pixels
    int height = 720;
    // false: this copy stays silent (another copy, on the first monitor,
    // plays the cues).
    bool playsSound = true;
    // Cues play into nothing and always succeed, as on a machine with a
    // sound device (the recorder): no device is opened.
    bool deviceless = false;
    // The run ends on the saver's input rule (full screen), from where the
    // pointer was when the saver appeared.
    bool inputRule = false;
    int startCursorX = 0;
    int startCursorY = 0;
    // Pixels a font pixel of the countdown and frame-rate lines takes: 2 or
    // more on a high-DPI screen, so that they keep their look (SceneStage).
    int textScale = 1;
    // Decodes of the user's pictures: a window never waits (the load step
    // waits in the frames that follow); the recorder waits for each, so its
    // frames don't depend on the machine's speed.
    pictures::DecodeWait decodeWait = pictures::DecodeWait::kNever;
    // The target's own rectangle clear (a buffer cleared as memory), or none:
    // scissored glClears.
    models::SceneStage::RectClearFunction rectClear;
};

// Where a run's stepped frames go: the host's windows.
class RunHost {
public:
    virtual ~RunHost() = default;

    // Frame `frame` has been stepped to its end: draw it (SaverRun::Draw or
    // DrawView) into the host's targets and show it. false when the run can't
    // go on (said on stderr).
    virtual bool ShowFrame(long long frame) = 0;
};

// One run of the saver, whatever shows it: the settings, the stage, the
// pictures, the director, the run loop with its trace, the sound, the frame
// rate meter, the input rule, the clock and the --frames hold, and the
// countdown and fps lines drawn over the scene. A host keeps only its
// windows and its pace: at each tick it asks for a frame (Frame), draws into
// its target when the run hands it one (RunHost::ShowFrame), and draws the
// same frame again on an expose (Draw).
//
// --frames N in a window: the scene stops at frame N and that frame stays on
// the screen, redrawn on every expose, until the saver ends as it always
// does (input, the window's close, a signal); a screenshot of frame N then
// equals the recorder's frame N of the same seed, clock and size.
class SaverRun : private FrameShow {
public:
    // The run in the GL context current now: the stage at the place's size,
    // its first picture, the scene from the run's seed, the trace. Null when it
    // can't start: `error` holds the first picture's failure, or is empty
    // when the failure was said already (a trace file that can't be made).
    static std::unique_ptr<SaverRun> Start(const RunSpec& spec, const config::Settings& settings,
                                           const RunPlace& place, RunHost& host, std::string& error);
    ~SaverRun() override;
    SaverRun(const SaverRun&) = delete;
    SaverRun& operator=(const SaverRun&) = delete;

    // One frame at the run's clock: the step, its cues, the host's showing
    // (when the step reached its end), the trace line; then the clock moves
    // on. Once the run is held or finished, nothing.
    RunOutcome Frame();
    // --frames N reached: the last frame stays.
    bool Held() const { return held_; }
    // The last frame handed to the host (0: none yet).
    long long ShownFrame() const { return shownFrame_; }

    // Draws the frame shown last into the target current now, whose buffer
    // holds the frame this stage drew `backBufferAge` frames before (0:
    // unknown, cleared whole).
    void Draw(int backBufferAge);
    // The same frame into the stage's view `view` only.
    void DrawView(std::size_t view);

    // Whether `message` ends the saver (the input rule; false where the
    // place has none).
    bool Ends(const platform::Message& message);

    models::SceneStage& Stage() { return *stage_; }

    // Writes what is left of the trace and closes it (the run ends; again:
    // the same answer); false when a write failed (said): exit status 1.
    bool Finish();

private:
    SaverRun(const RunSpec& spec, const config::Settings& settings, RunHost& host);

    // FrameShow
    bool PlayCue(const char* name) override;
    bool Show(const director::SceneDirector& director, long long frame) override;

    models::FrameOverlay Overlay() const;

    RunHost& host_;
    config::Settings settings_;
    bool showFps_ = false;
    bool deviceless_ = false;
    long long holdAt_ = 0;  // --frames: 0 for none
    RunClock clock_;
    std::unique_ptr<models::SceneStage> stage_;
    std::unique_ptr<StagePictures> pictures_;
    std::unique_ptr<director::SceneDirector> director_;
    TraceFile trace_;
    bool tracing_ = false;
    bool traceWhole_ = true;
    bool finished_ = false;
    std::unique_ptr<RunLoop> loop_;
    platform::AudioCuePlayer audio_;
    // The sound device opens right after the first frame is shown: not on
    // the first cue, which would stall that frame, and not before the first
    // frame, which would keep the screen waiting.
    bool openAudio_ = false;
    FrameRateMeter fps_;
    std::unique_ptr<SaverInputHook> inputHook_;
    long long shownFrame_ = 0;
    bool held_ = false;
};

}  // namespace shell
