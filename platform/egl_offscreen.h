#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A legacy (compatibility profile) OpenGL context that draws into an
// offscreen RGB 8-8-8 buffer with a depth buffer, through EGL on Mesa's
// surfaceless platform: no X server is needed. glBegin/glEnd, display lists
// and GLU all work in it.
class OffscreenGl {
public:
    // Creates the context and makes it current. Returns null and sets error
    // to one line when EGL or OpenGL is missing or refuses.
    static std::unique_ptr<OffscreenGl> Create(int width, int height, std::string& error);

    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int DepthBits() const { return depthBits_; }

    bool MakeCurrent();

    // The whole frame as 3 bytes a pixel, rows from the top of the picture.
    void ReadRgb(std::vector<std::uint8_t>& rgb) const;
    // The same rows as OpenGL gives them, bottom row first, read straight
    // into rgb (kept between calls, so a recording allocates once).
    void ReadRgbBottomFirst(std::vector<std::uint8_t>& rgb) const;

private:
    OffscreenGl() = default;

    void* display_ = nullptr;  // EGLDisplay
    void* surface_ = nullptr;  // EGLSurface
    void* context_ = nullptr;  // EGLContext
    int width_ = 0;
    int height_ = 0;
    int depthBits_ = 0;
};

}  // namespace platform
