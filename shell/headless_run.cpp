#include "shell/headless_run.h"

#include <cstdio>

#include "countdown/simulated_clock.h"
#include "platform/application.h"
#include "platform/local_clock.h"
#include "platform/message_box.h"
#include "platform/program_name.h"

namespace shell {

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

void UseConsoleMessageBoxes() {
    platform::UseConsoleMessages(true);
    platform::Application.SetTitle(platform::kSaverTitle);
}

}  // namespace shell
