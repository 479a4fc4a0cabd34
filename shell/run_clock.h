#pragma once

#include <cstdint>
#include <optional>

#include "countdown/local_time.h"
#include "countdown/simulated_clock.h"

namespace shell {

// The clock a run's frames are stepped at, the same for every host: with
// --clock a simulated clock from that time, moved on by one frame period
// after each frame, so that frame N of a window, of the recorder and of the
// trace run see the same time whatever the machine's speed; without it the
// real local time. (A run without a window starts its simulated clock at
// the real time: it steps faster than time passes.)
class RunClock {
public:
    RunClock(const std::optional<countdown::LocalTime>& start, std::int64_t frameMicros);

    countdown::LocalTime Now() const;
    // The frame stepped at Now() is over.
    void FrameDone();

private:
    std::optional<countdown::SimulatedClock> simulated_;
    std::int64_t frameMicros_;
};

}  // namespace shell
