#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "platform/egl_offscreen.h"

namespace support {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// A current legacy OpenGL context of the given size for a test, drawing
// offscreen. Construction throws std::runtime_error with EGL's one-line
// reason when no context can be made, so a test fails rather than skips.
class GlTestContext {
public:
    GlTestContext(int width, int height);

    int Width() const { return gl_->Width(); }
    int Height() const { return gl_->Height(); }

    // Colour at pixel (x, y), y counted from the top row.
    Rgb Pixel(int x, int y) const;

    // The whole frame, 3 bytes a pixel, rows from the top.
    std::vector<std::uint8_t> Frame() const;

private:
    std::unique_ptr<platform::OffscreenGl> gl_;
};

}  // namespace support
