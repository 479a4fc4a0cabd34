/*
 * Turns the options into a plan for a windowless run, then steps the loop through it, with frame
 * times taken from the frame count, not real time.
 */
#include "shell/headless_run.h"

#include "platform/application.h"
#include "platform/local_clock.h"
#include "platform/message_box.h"
#include "platform/program_name.h"
#include "shell/run_clock.h"

namespace shell {

HeadlessRun HeadlessStart(const Options& options) {
    HeadlessRun run;
    // The cast keeps only the low 32 bits of a larger seed.
    run.seed = options.haveSeed ? static_cast<std::uint32_t>(options.seed)
                                : static_cast<std::uint32_t>(platform::SecondsNow());
    run.frames = options.frames;
    run.frameMicros = options.delayMicroseconds;
    run.episode = options.episode;
    run.clock = options.clock ? *options.clock : platform::LocalNow();
    return run;
}

RunOutcome RunFrames(RunLoop& loop, const HeadlessRun& run) {
    RunClock clock(run.clock, run.frameMicros);
    for (long long frame = 1; frame <= run.frames; ++frame) {
        const RunOutcome outcome = loop.RunFrame(clock.Now());
        if (outcome != RunOutcome::kGoesOn) return outcome;
        // Advancing last gives frame 1 the start time itself and frame 3 the start plus two
        // periods.
        clock.FrameDone();
    }
    // Also the result when run.frames is zero or negative, as no frame runs.
    return RunOutcome::kGoesOn;
}

void UseConsoleMessageBoxes() {
    platform::UseConsoleMessages(true);
    platform::Application.SetTitle(platform::kSaverTitle);
}

}  // namespace shell
