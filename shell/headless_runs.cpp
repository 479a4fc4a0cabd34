#include "shell/headless_runs.h"

#include "director/scene_director.h"
#include "shell/headless_run.h"
#include "shell/picture_services.h"
#include "shell/run_settings.h"
#include "shell/trace_file.h"

namespace shell {

namespace {

// The trace run shows nothing, and every cue plays (silently), as on a
// machine with a sound device.
class NoShow : public FrameShow {
public:
    bool PlayCue(const char*) override { return true; }
    bool Show(const director::SceneDirector&, long long) override { return true; }
};

}  // namespace

int RunTrace(const Options& options) {
    const HeadlessRun run = HeadlessStart(options);
    UseConsoleMessageBoxes();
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

}  // namespace shell
