#pragma once

#include <memory>

#include "platform/window_rect.h"

namespace platform {

// A drawing target of textures (colour 8-8-8-8 stored blue first, depth of the context's
// depth size) for frames copied out to a window. Its clip origin is the
// upper left: it rasterizes exactly as a window or pbuffer surface of the
// same configuration does, and keeps its rows top first, as a window image
// does. On llvmpipe a rectangle of it clears as plain memory writes, where
// a scissored glClear of a surface is drawn as a quad through the fragment
// pipeline (at 1280 x 720 a walking frame's clears cost about as much as the
// robot).
//
// While it is bound the window rows are turned (platform/window_rows.h):
// everything that places rectangles by window coordinates keeps giving
// them in GL's terms.
class TopFirstTarget {
public:
    // Binds a new target of this size in the current context. null when the
    // GL lacks what it needs (framebuffer objects, clip control, texture
    // clears) or refuses the size; nothing is then left bound.
    static std::unique_ptr<TopFirstTarget> Create(int width, int height, int depthBits);

    ~TopFirstTarget();
    TopFirstTarget(const TopFirstTarget&) = delete;
    TopFirstTarget& operator=(const TopFirstTarget&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Binds it again (after another target was current); the window rows
    // are turned for it.
    void Bind() const;

    // New textures of another size; their contents are undefined. false
    // when GL refuses them; the old ones then stay.
    bool Resize(int width, int height);

    // Clears a rectangle (GL window coordinates, from the bottom-left) of
    // colour to transparent black and of depth to the farthest, as glClear
    // with the stage's clear values does.
    void ClearRect(const WindowRect& rect, bool colour, bool depth) const;

private:
    TopFirstTarget() = default;
    bool Allocate(int width, int height, unsigned& colour, unsigned& depth) const;
    void Attach() const;

    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    unsigned depth_ = 0;
    unsigned depthFormat_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace platform
