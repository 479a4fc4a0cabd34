#pragma once

namespace platform {

// A rectangle of window pixels in GL window coordinates (from the
// bottom-left corner), the way glScissor takes it. Empty when width or
// height is 0.
struct WindowRect {
    int left = 0;
    int bottom = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(width) * height; }
    bool operator==(const WindowRect& o) const {
        return left == o.left && bottom == o.bottom && width == o.width && height == o.height;
    }
};

}  // namespace platform
