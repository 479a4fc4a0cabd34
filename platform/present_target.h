#pragma once

#include <string>
#include <vector>

#include "platform/window_rect.h"

namespace platform {

// Where the saver's frames are drawn and how they reach the screen, one
// window or surface each: an EGL window surface on X11 (platform/egl_window.h)
// or on Wayland (platform/wayland/wayland_targets.h), or on a software
// rasterizer an offscreen buffer whose changed rectangles are copied into
// the X window (platform/software_window_gl.h) or into Wayland's shared
// memory buffers. Which one a display gets is decided in one place, by the
// renderer (platform/gl_renderer.h): see platform/x11_target.h and
// platform/wayland/wayland_targets.h.
class PresentTarget {
public:
    virtual ~PresentTarget() = default;

    // The context current on this target's buffer.
    virtual bool MakeCurrent() = 0;
    // What the buffer drawn into holds before a frame is drawn: 0 unknown,
    // n the frame shown n frames ago. The context must be current.
    virtual int BackBufferAge() = 0;
    // Shows the frame just drawn. `changed`, where given, holds every pixel
    // that differs from the frame shown before; null: any may. false with one
    // line in `error` when it could not be shown.
    virtual bool Present(const std::vector<WindowRect>* changed, std::string& error) = 0;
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
