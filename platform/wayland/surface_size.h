#pragma once

namespace platform {

// A surface's size: in surface coordinates (what the compositor configures)
// or in buffer pixels (surface size times the buffer scale).
struct SurfaceSize {
    int width = 0;
    int height = 0;
};

// What a configure event and the output under the surface say about the size
// to draw at. A configured width or height of 0 leaves that side to the
// client: it is then the output's (its current mode in pixels, turned for a
// rotated output, over its scale), else `fallback`'s. A result with a side of
// 0 (nothing known) is not drawn.
SurfaceSize ChooseSurfaceSize(int configuredWidth, int configuredHeight, int modeWidth, int modeHeight,
                              int outputTransform, int scale, SurfaceSize fallback);

// The buffer for a surface of `size` at an integer buffer scale (1 or more;
// anything less is taken as 1): native pixels on a high-DPI output.
SurfaceSize BufferSize(SurfaceSize size, int scale);

}  // namespace platform
