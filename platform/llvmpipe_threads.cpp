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
// 15 CPUs): one thread held 60 frames a second at 1280 x 720, 1920 x 1080
// and 2560 x 1440 for the least CPU; at 3840 x 2160 one or two threads fell
// to 45-58 and four held 60. No threads at all (0) also held 60 up to
// 2560 x 1440 at the same CPU, but leaves the drawing no core beside the
// scene's own for heavier frames. Sizes between two rows take the larger's.
constexpr ThreadsForPixels kThreadTable[] = {
    {2560LL * 1440, 1},
    {3840LL * 2160, 4},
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
