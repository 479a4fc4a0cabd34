#pragma once

#include <vector>

#include "platform/window_rect.h"

namespace platform {

// An OpenGL context that draws the saver into an X window, however its
// frames reach the window.
class WindowGl {
public:
    virtual ~WindowGl() = default;

    virtual bool MakeCurrent() = 0;
    // What the buffer drawn into holds before a frame is drawn: 0 unknown,
    // n the frame shown n frames ago. The context must be current.
    virtual int BackBufferAge() = 0;
    // Shows the frame just drawn. `changed`, where given, holds every pixel
    // that differs from the frame shown before; null: any may.
    virtual bool Present(const std::vector<WindowRect>* changed) = 0;
    // The window now has this size; the next frame is drawn at it.
    virtual void Resize(int width, int height) = 0;
    virtual int DepthBits() const = 0;
    // Clears a rectangle of the buffer drawn into (colour and or depth, to
    // the clear values) without drawing, where the buffer has a way; false:
    // glClear it.
    virtual bool ClearRect(const WindowRect&, bool /*colour*/, bool /*depth*/) { return false; }
    virtual bool ClearsRects() const { return false; }
};

}  // namespace platform
