#pragma once

#include <deque>
#include <vector>

#include "models/drawn_bounds.h"

namespace models {

// How a frame's buffers are cleared.
enum class ClearMode {
    kFull,     // the whole drawing, every frame (GPU drivers: a clear there costs next to nothing)
    kBounded,  // only what the last frames drew, where the back buffer's contents are known
};

// Where one frame clears: everything, or colour and depth each in a few
// rectangles.
struct ClearPlan {
    bool full = true;
    std::vector<PixelRect> colour;  // this frame's bounds joined with those the buffer still shows
    std::vector<PixelRect> depth;   // this frame's bounds
    // Where this frame can differ from the one the buffer showed: known when
    // the buffer's age is, whether or not the clear is bounded.
    bool changesKnown = false;
    std::vector<PixelRect> changes;
};

// Joins rectangles wherever the join covers no more than the two apart, so
// that overlapping bounds (a frame's and its predecessor's) are cleared once.
std::vector<PixelRect> MergeRects(std::vector<PixelRect> rects);

// On llvmpipe a scissored clear leaves the fast full-buffer fill for a drawn
// quad. Measured with the walking robot and one clear box for colour and
// depth (bench/clear_cost_bench, Mesa 22.3, one rasterizer thread), the box
// costs as much as the two full clears at about 30 % of the drawing at
// 1280 x 720 and 20-25 % at 1920 x 1080.
inline constexpr double kBoundedClearBreakEven = 0.25;

// The bounds of the last few drawn frames, for clearing only what the back
// buffer shows beyond black. Pure bookkeeping; the stage issues the clears.
class ClearHistory {
public:
    // Frames further back than this are not kept: an older buffer is cleared whole.
    static constexpr int kFramesKept = 4;

    // The plan for a frame that draws into `drawn` (its rectangles) with a
    // back buffer showing the frame drawn `backBufferAge` frames before (0:
    // unknown). Full when the age is unknown or older than what is kept, and
    // when the rectangles would cost more than a full clear (more than
    // `breakEven` of the drawing's area, colour and depth together). The
    // frame's rectangles are then kept as the newest.
    ClearPlan Plan(const std::vector<PixelRect>& drawn, int backBufferAge, int width, int height,
                   double breakEven = kBoundedClearBreakEven);

    // The kept bounds no longer describe the buffer (a resize, other views,
    // an outside drawing): the next frame clears whole.
    void Forget() { frames_.clear(); }

private:
    std::deque<std::vector<PixelRect>> frames_;  // newest first
};

}  // namespace models
