/*
 * Gives a run its frame time, from a simulated clock that moves only in FrameDone or from the real
 * local time.
 */
#include "shell/run_clock.h"

#include "platform/local_clock.h"

namespace shell {

// A negative period becomes 0, so FrameDone never turns simulated time back.
RunClock::RunClock(const std::optional<countdown::LocalTime>& start, std::int64_t frameMicros)
    : frameMicros_(frameMicros > 0 ? frameMicros : 0) {
    if (start) simulated_.emplace(*start);
}

countdown::LocalTime RunClock::Now() const { return simulated_ ? simulated_->Now() : platform::LocalNow(); }

void RunClock::FrameDone() {
    if (simulated_) simulated_->Advance(frameMicros_);
}

}  // namespace shell
