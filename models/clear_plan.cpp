/*
 * Weighs clearing a few rectangles against clearing the whole drawing, using the bounds of recent
 * frames. Plan looks up the history first and adds the current frame last, so it has to run once
 * per drawn frame, in drawing order, for an age to find its entry.
 */
#include "models/clear_plan.h"

#include <utility>

namespace models {

std::vector<PixelRect> MergeRects(std::vector<PixelRect> rects) {
    std::vector<PixelRect> out;
    for (const PixelRect& r : rects)
        if (!r.Empty()) out.push_back(r);
    bool merged = true;
    // Each join restarts the search, since the grown rectangle may now pair with one already
    // passed over; every join removes an entry, so the loop ends.
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < out.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < out.size(); ++j) {
                const PixelRect joined = Join(out[i], out[j]);
                // Two 10 x 10 boxes 5 apart in x join (150 <= 200); 20 apart they stay separate
                // (300 > 200).
                if (joined.Area() <= out[i].Area() + out[j].Area()) {
                    out[i] = joined;
                    out.erase(out.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    return out;
}

ClearPlan ClearHistory::Plan(const std::vector<PixelRect>& drawn, int backBufferAge, int width, int height,
                             double breakEven) {
    ClearPlan plan;
    const bool known = backBufferAge >= 1 && backBufferAge <= static_cast<int>(frames_.size());
    if (known) {
        std::vector<PixelRect> colour = drawn;
        const std::vector<PixelRect>& shown = frames_[static_cast<std::size_t>(backBufferAge - 1)];
        colour.insert(colour.end(), shown.begin(), shown.end());
        plan.colour = MergeRects(std::move(colour));
        plan.depth = MergeRects(drawn);
        long long area = 0;
        for (const PixelRect& r : plan.colour) area += r.Area();
        for (const PixelRect& r : plan.depth) area += r.Area();
        const double whole = 2.0 * static_cast<double>(width) * static_cast<double>(height);
        plan.full = static_cast<double>(area) > breakEven * whole;
        plan.changesKnown = true;
        // Copied before a full plan empties colour, so the changes outlast it.
        plan.changes = plan.colour;
    }
    if (plan.full) {
        plan.colour.clear();
        plan.depth.clear();
    }
    // Pushed after the lookup, so that age 1 found the previous frame at index 0.
    frames_.push_front(drawn);
    while (frames_.size() > static_cast<std::size_t>(kFramesKept)) frames_.pop_back();
    return plan;
}

}  // namespace models
