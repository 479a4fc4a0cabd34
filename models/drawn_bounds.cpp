/*
 * Finds the window rectangles a frame will cover, in pixels counted from the bottom left.
 * SceneBounds runs the ordinary scene drawing against a BoundsDrawing instead of GL, and
 * TextBounds computes the overlay lines from their cell counts. Both cut their results to the
 * window, and Join and Intersect supply the rectangle arithmetic.
 */
#include "models/drawn_bounds.h"

#include <algorithm>
#include <optional>

#include "models/bounds_drawing.h"
#include "models/episode_figures.h"
#include "models/nozzle_projector.h"
#include "models/overlay_places.h"
#include "models/recording_drawing.h"
#include "models/scene_drawing.h"
#include "platform/text_overlay.h"

namespace models {

// An empty rectangle is passed over, or its corner would stretch the result. {0, 0, 10, 10} and
// {20, 5, 10, 10} join to {0, 0, 30, 15}, gap included.
PixelRect Join(const PixelRect& a, const PixelRect& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    const int left = std::min(a.left, b.left);
    const int bottom = std::min(a.bottom, b.bottom);
    const int right = std::max(a.left + a.width, b.left + b.width);
    const int top = std::max(a.bottom + a.height, b.bottom + b.height);
    return {left, bottom, right - left, top - bottom};
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.left, b.left);
    const int bottom = std::max(a.bottom, b.bottom);
    const int right = std::min(a.left + a.width, b.left + b.width);
    const int top = std::min(a.bottom + a.height, b.bottom + b.height);
    // Rectangles that only share an edge have no pixel in common and give the empty one.
    if (right <= left || top <= bottom) return {};
    return {left, bottom, right - left, top - bottom};
}

std::vector<PixelRect> SceneBounds(const director::Scene& scene, const ProjectedPicture& picture,
                                   const PixelRect& view, int windowWidth, int windowHeight, int margin,
                                   std::vector<std::uint32_t>* record) {
    BoundsDrawing bounds(view, windowWidth, windowHeight, margin);
    std::optional<RecordingDrawing> recording;
    if (record != nullptr) recording.emplace(bounds, *record);
    EpisodeFigures figures;
    NozzleProjector projector;
    SceneDrawing drawing;
    // Either way the rectangles are read from `bounds` at the end, so the recording has to pass
    // its calls on to it.
    drawing.calls = recording ? static_cast<ModelDrawing*>(&*recording) : &bounds;
    drawing.figures = &figures;
    drawing.projector = &projector;
    drawing.picture = picture;
    DrawScene(scene, drawing);
    return bounds.Rects();
}

std::vector<PixelRect> TextBounds(const ViewText& text, const PixelRect& view, int windowWidth, int windowHeight) {
    using platform::kTextCellHeight;
    using platform::kTextCellWidth;
    const PixelRect window{0, 0, windowWidth, windowHeight};
    std::vector<PixelRect> rects;
    // A line's cells with their top-left corner at (left, top) of the view,
    // counted from its top-left corner; a pixel around for the quad's edges.
    const int k = text.scale;
    // `left` and `top` arrive already scaled; only the cell size is multiplied by k here.
    auto add = [&](int left, int top, std::string_view line) {
        if (line.empty()) return;
        const int cells = static_cast<int>(platform::TextGlyphs(line).size());
        // Turns a distance from the view's top into a bottom edge. The 2 added to each size makes
        // up for the corner moved by 1 and leaves a pixel on the far side.
        const PixelRect cellsRect{view.left + left - 1, view.bottom + view.height - top - kTextCellHeight * k - 1,
                                  cells * kTextCellWidth * k + 2, kTextCellHeight * k + 2};
        const PixelRect inside = Intersect(cellsRect, window);
        if (!inside.Empty()) rects.push_back(inside);
    };
    if (text.countdown) {
        add(FieldTextLeft(kCaptionField) * k, FieldTextTop(kCaptionField) * k, kCaptionText);
        add(FieldTextLeft(kCountdownField) * k, FieldTextTop(kCountdownField) * k, text.countdownLine);
    }
    // This line is placed from the bottom edge, so its distance is taken from the view's height to
    // get the top that `add` expects.
    add(kHostLineLeft * k, view.height - kHostLineFromBottom * k, text.fpsLine);
    return rects;
}

}  // namespace models
