#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/egl_context.h"
#include "platform/top_first_target.h"
#include "platform/window_rect.h"

namespace platform {

// A legacy (compatibility profile) OpenGL context that draws into an
// offscreen buffer with a depth buffer (an RGB 8-8-8 pbuffer for recordings;
// for frames copied out to a window, see Use), through EGL on Mesa's
// surfaceless platform: no X server is needed. glBegin/glEnd, display lists
// and GLU all work in it.
class OffscreenGl {
public:
    // What the buffer is for: frames read back as RGB (recordings, tests), or
    // frames copied out to a window four bytes a pixel (an 8-bit alpha
    // channel that nothing draws with, so that a row is read by a plain copy).
    // A presenting buffer is a TopFirstTarget where the GL has what it needs,
    // else a pbuffer of that size.
    enum class Use { kRecording, kPresenting };

    // Creates the context and makes it current. Returns null and sets error
    // to one line when EGL or OpenGL is missing or refuses.
    static std::unique_ptr<OffscreenGl> Create(int width, int height, std::string& error,
                                               Use use = Use::kRecording);

    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int DepthBits() const { return depthBits_; }

    bool MakeCurrent();

    // A buffer of another size for the same context (its lists and textures
    // stay); its contents are undefined. false and one line in error when
    // EGL refuses, the old buffer then stays.
    bool Resize(int width, int height, std::string& error);

    // A rectangle of the frame (GL window coordinates, from the bottom-left)
    // as 4 bytes a pixel, blue, green, red, alpha in memory, rows from the
    // top: the rectangle's top row at `top`, each next row `stride` bytes on.
    // The layout of a 24-bit X image on a little-endian machine.
    void ReadBgraTopFirst(int left, int bottom, int width, int height, std::uint8_t* top, int stride);

    // Clears a rectangle (GL window coordinates) of colour and or depth to the
    // clear values without drawing; false where the buffer can't (a
    // pbuffer): a scissored glClear is then the way.
    bool ClearRect(const WindowRect& rect, bool colour, bool depth);
    bool ClearsRects() const { return target_ != nullptr; }

    // The whole frame as 3 bytes a pixel, rows from the top of the picture.
    void ReadRgb(std::vector<std::uint8_t>& rgb) const;
    // The same rows as OpenGL gives them, bottom row first, read straight
    // into rgb (kept between calls, so a recording allocates once).
    void ReadRgbBottomFirst(std::vector<std::uint8_t>& rgb) const;

private:
    OffscreenGl() = default;

    std::unique_ptr<EglContext> egl_;
    EGLSurface surface_ = EGL_NO_SURFACE;
    std::unique_ptr<TopFirstTarget> target_;  // a presenting buffer's, where it could be made
    bool packInvert_ = false;  // GL_MESA_pack_invert: rows read from the top
    std::vector<std::uint8_t> flipped_;  // rows read bottom first where it is missing
    int width_ = 0;
    int height_ = 0;
    int depthBits_ = 0;
};

}  // namespace platform
