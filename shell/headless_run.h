#pragma once

#include <cstdint>

#include "countdown/local_time.h"
#include "director/episode_on_demand.h"
#include "shell/command_line.h"
#include "shell/run_loop.h"

namespace shell {

// How a run without a window goes: its seed, its length and its simulated
// clock, which moves on by one frame period after each frame.
struct HeadlessRun {
    std::uint32_t seed = 1;
    long long frames = 0;
    countdown::LocalTime clock;       // the simulated clock's start
    std::int64_t frameMicros = 16667;  // the clock's advance per frame
    director::EpisodeOnDemand episode = director::EpisodeOnDemand::kNone;
};

// The run's seed (--seed, else the clock's seconds), length and clock start
// (--clock, else now).
HeadlessRun HeadlessStart(const Options& options);

// Runs run.frames frames through the loop on the run's simulated clock
// (shell/run_clock.h); stops early, after that frame, when the loop fails.
RunOutcome RunFrames(RunLoop& loop, const HeadlessRun& run);

// Message boxes of a run without a window are lines on stderr, under the
// saver's caption.
void UseConsoleMessageBoxes();

}  // namespace shell
