#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "director/scene_state.h"
#include "models/projected_picture.h"
#include "platform/window_rect.h"

namespace models {

// The window layer's rectangle: bounds, clears and copies into the window
// are one kind of rectangle.
using PixelRect = platform::WindowRect;

// The smallest rectangle holding both (an empty one adds nothing).
PixelRect Join(const PixelRect& a, const PixelRect& b);
// The part of a inside b.
PixelRect Intersect(const PixelRect& a, const PixelRect& b);

// What a frame draws into one view, beside the scene: the countdown's two
// fields (when shown) and the host's line (first view only). Texts as the
// overlay gives them; null or empty draws no line.
struct ViewText {
    bool countdown = false;
    std::string_view countdownLine;
    std::string_view fpsLine;
    int scale = 1;  // the stage's text scale
};

// Pixels around every bound for what a vertex box leaves out: the line
// widths (1.5 for the projections' lines, anti-aliased), the point sprites and
// the float rounding between these bounds and the GL's transforms.
inline constexpr int kDrawnBoundsMargin = 4;

// Where the scene drawn in `view` (a part of a window `windowWidth` x
// `windowHeight`, its projection that of SetSceneViewport) can change pixels,
// one rectangle per figure: the robot (each cut half on its own) with its
// stun rings, its projection (the beam from the nozzle and what it lands
// on apart), the hoist tube, each gunner with its blaster and shot, the rival
// with its blade. The scene is drawn for them, with the picture's markers
// and the frame's own random numbers, through BoundsDrawing: the same calls
// that draw it, carried out on the CPU. `record`, where given, gets every
// one of those calls appended (RecordingDrawing).
std::vector<PixelRect> SceneBounds(const director::Scene& scene, const ProjectedPicture& picture,
                                   const PixelRect& view, int windowWidth, int windowHeight,
                                   int margin = kDrawnBoundsMargin, std::vector<std::uint32_t>* record = nullptr);

// The rectangles the text lines of one view cover (the text's cells, grown by
// a pixel), within the window.
std::vector<PixelRect> TextBounds(const ViewText& text, const PixelRect& view, int windowWidth, int windowHeight);

}  // namespace models
