/*
 * Averages the frame rate over spans of at least a second, keeping each result as text until the
 * next span ends.
 */
#include "shell/frame_rate_meter.h"

#include <cstdio>
#include <ctime>

namespace shell {

void FrameRateMeter::Count(double seconds) {
    if (since_ < 0) since_ = seconds;
    ++frames_;
    if (seconds - since_ >= 1.0) {
        // Divides by the real span: 90 frames in 1.5 s read "60.0 fps".
        std::snprintf(text_, sizeof text_, "%.1f fps", frames_ / (seconds - since_));
        since_ = seconds;
        frames_ = 0;
    }
}

double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace shell
