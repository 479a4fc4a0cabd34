#include "shell/headless_runs.h"

#include <cstdio>

#include "countdown/simulated_clock.h"
#include "platform/application.h"
#include "platform/local_clock.h"
#include "platform/message_box.h"
#include "shell/picture_services.h"
#include "platform/program_name.h"
#include "shell/record_run.h"
#include "shell/run_settings.h"

namespace shell {

namespace {

// The trace run shows nothing, and every cue plays (silently), as on a
// machine with a sound device.
class NoShow : public FrameShow {
public:
    bool PlayCue(const char*) override { return true; }
    bool Show(const director::SceneDirector&, long long) override { return true; }
};

// Message boxes of a run without a window are lines on stderr, under the
// saver's caption.
void UseConsoleBoxes() {
    platform::UseConsoleMessages(true);
    platform::Application.SetTitle(platform::kSaverTitle);
}

}  // namespace

bool HeadlessStart(const Options& options, HeadlessRun& run) {
    run.seed = options.haveSeed ? static_cast<std::uint32_t>(options.seed)
                                : static_cast<std::uint32_t>(platform::SecondsNow());
    run.frames = options.frames;
    run.frameMicros = options.delayMicroseconds;
    run.episode = options.episode;
    if (options.clock.empty()) {
        run.clock = platform::LocalNow();
        return true;
    }
    const auto clock = countdown::ParseClock(options.clock);
    if (!clock) {
        std::fprintf(stderr, "%s: --clock takes a real local time \"YYYY-MM-DD HH:MM:SS.hh\", not \"%s\"\n",
                     platform::kProgramName, options.clock.c_str());
        return false;
    }
    run.clock = *clock;
    return true;
}

RunOutcome RunFrames(RunLoop& loop, const HeadlessRun& run) {
    countdown::SimulatedClock clock(run.clock);
    for (long long frame = 1; frame <= run.frames; ++frame) {
        const RunOutcome outcome = loop.RunFrame(clock.Now());
        if (outcome != RunOutcome::kGoesOn) return outcome;
        clock.Advance(run.frameMicros);
    }
    return RunOutcome::kGoesOn;
}

int RunTrace(const Options& options) {
    HeadlessRun run;
    if (!HeadlessStart(options, run)) return 2;
    UseConsoleBoxes();
    const config::Settings settings = LoadRunSettings(options);
    TraceFile trace;
    if (!trace.Open(options.traceFile)) return 1;
    // The pictures as the window has them: the first one loaded at the show,
    // external files decoded when drawn (a rejected one closes the saver).
    LibraryPictures pictures(settings);
    if (!pictures.LoadFirstPicture()) return 0;
    director::SceneDirector director(pictures, settings, director::RunStart{run.seed, run.episode});
    NoShow show;
    RunLoop loop(director, show, &trace);
    if (RunFrames(loop, run) == RunOutcome::kFailed) return 1;
    return trace.Close() ? 0 : 1;
}

int RunRecord(const Options& options) {
    HeadlessRun run;
    if (!HeadlessStart(options, run)) return 2;
    UseConsoleBoxes();
    RecordOptions record;
    record.directory = options.recordDir;
    record.every = options.every;
    record.width = options.width;
    record.height = options.height;
    record.traceFile = options.traceFile;
    return RunRecording(record, run, LoadRunSettings(options));
}

}  // namespace shell
