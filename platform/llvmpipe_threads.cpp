#include "platform/llvmpipe_threads.h"

#include <cstdlib>

namespace platform {

namespace {

constexpr const char* kVariable = "LP_NUM_THREADS";

struct ThreadsForPixels {
    long long maxPixels;  // drawings of up to this many pixels...
    int threads;          // ...hold 60 frames a second with this many threads
};

// Measured with bench/llvmpipe_threads.sh under Xvfb on llvmpipe (Mesa 22.3,
// 15 CPUs, the lower frame rate of the rival's episode and of a picture
// shown): one thread held 60 frames a second at 1280 x 720 for the least
// CPU; at 3840 x 2160 one gave 40, two 59 and four 57-60, so six, which held
// 60 for 12 % less CPU than llvmpipe's default. At 1920 x 1080 one thread
// keeps the frames of both episodes on time as two do (bench/
// longest_frames.sh, frames 60-858 of each, two runs: the 99th percentile
// of the time between frames 18.1-18.5 ms with one, 17.5-17.9 with two;
// 1-3 of 799 frames over 20 ms with either; 60.0 frames a second). Sizes
// between two rows take the larger's threads.
constexpr ThreadsForPixels kThreadTable[] = {
    {1920LL * 1080, 1},
    {2560LL * 1440, 2},
    {3840LL * 2160, 6},
};
// Larger than any row: all the threads the CPUs give, as llvmpipe would.
constexpr int kBeyondTable = -1;

}  // namespace

int LlvmpipeThreadsFor(int width, int height) {
    const long long pixels = static_cast<long long>(width > 0 ? width : 0) * (height > 0 ? height : 0);
    for (const ThreadsForPixels& row : kThreadTable)
        if (pixels <= row.maxPixels) return row.threads;
    return kBeyondTable;
}

std::optional<int> LlvmpipeThreadsToSet(const char* userValue, int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    if (userValue != nullptr) {
        // llvmpipe reads the variable as strtol does, in any base, and keeps
        // its default when no digits are found.
        char* end = nullptr;
        std::strtol(userValue, &end, 0);
        if (end != userValue) return std::nullopt;
    }
    const int threads = LlvmpipeThreadsFor(width, height);
    if (threads == kBeyondTable) return std::nullopt;
    return threads;
}

ScopedLlvmpipeThreads::ScopedLlvmpipeThreads(int width, int height) {
    const char* value = std::getenv(kVariable);
    const std::optional<int> threads = LlvmpipeThreadsToSet(value, width, height);
    if (!threads) return;
    hadValue_ = value != nullptr;
    if (hadValue_) previous_ = value;
    changed_ = setenv(kVariable, std::to_string(*threads).c_str(), 1) == 0;
}

ScopedLlvmpipeThreads::~ScopedLlvmpipeThreads() {
    if (!changed_) return;
    if (hadValue_)
        setenv(kVariable, previous_.c_str(), 1);
    else
        unsetenv(kVariable);
}

}  // namespace platform
