#pragma once

#include <optional>
#include <string>

namespace platform {

// Mesa's software renderer, llvmpipe, starts one rasterizer thread per CPU
// and wakes them all for every frame; at the saver's sizes that costs more
// CPU than the drawing. It reads LP_NUM_THREADS once, when its driver loads
// (the variable does nothing to other drivers). The saver sets it for the
// size it draws at, unless the user has set it.

// The fewest rasterizer threads that hold 60 frames a second for a drawing
// of width x height pixels on llvmpipe (0: llvmpipe draws on the calling
// thread), from frame rates measured at each size (bench/llvmpipe_threads.sh);
// -1 for a drawing larger than any measured, which gets llvmpipe's default.
int LlvmpipeThreadsFor(int width, int height);

// The LP_NUM_THREADS value to load the driver with, given the variable's
// value (null: unset) and the drawing size. None when the user's own value
// stands: any value llvmpipe reads a number from. An empty value or one
// without a number leaves llvmpipe at its default, as if unset, and gets the
// saver's choice. None also for a drawing of no pixels (nothing is drawn at a
// frame rate) and for one larger than the table (llvmpipe's default: all the
// CPUs).
std::optional<int> LlvmpipeThreadsToSet(const char* userValue, int width, int height);

// Sets LP_NUM_THREADS for the drawing size, as LlvmpipeThreadsToSet says,
// for as long as it lives: made just before the GL driver loads and gone
// once it has, so that the programs the saver starts later (a browser from
// the dialog's links) get the user's environment as it was.
class ScopedLlvmpipeThreads {
public:
    ScopedLlvmpipeThreads(int width, int height);
    ~ScopedLlvmpipeThreads();
    ScopedLlvmpipeThreads(const ScopedLlvmpipeThreads&) = delete;
    ScopedLlvmpipeThreads& operator=(const ScopedLlvmpipeThreads&) = delete;

private:
    bool changed_ = false;
    bool hadValue_ = false;
    std::string previous_;
};

}  // namespace platform
