#pragma once

#include <memory>
#include <string>

#include "platform/egl_context.h"

struct wl_display;
struct wl_egl_window;

namespace platform {

// A desktop OpenGL context (compatibility profile: the scene's fixed-function
// drawing, display lists and GLU) through EGL on the Wayland platform, and
// the window surfaces it draws into: one context for all the surfaces, so
// the scene's textures and lists are made once. Colour is RGB 8-8-8 without
// alpha (a surface with alpha would let the desktop show through the black),
// with the deepest depth buffer offered, as the recorder's offscreen context
// picks it, so both draw the same pixels.
class WaylandGl {
public:
    // Null with one line in `error` when EGL has no Wayland platform, no
    // such configuration or no desktop OpenGL. The context is made current
    // without a surface, ready for the scene's set-up.
    static std::unique_ptr<WaylandGl> Create(wl_display* display, std::string& error);
    ~WaylandGl();
    WaylandGl(const WaylandGl&) = delete;
    WaylandGl& operator=(const WaylandGl&) = delete;

    // An EGL window surface on `window`; null when EGL refuses (said in
    // `error`). Swaps never wait for the compositor: the saver paces itself
    // and asks for frame callbacks of its own.
    void* CreateSurface(wl_egl_window* window, std::string& error);
    void DestroySurface(void* surface);

    // Current on that surface, or on none (null).
    bool MakeCurrent(void* surface);
    bool SwapBuffers(void* surface);
    // What the surface's back buffer holds: n the frame shown n swaps ago,
    // 0 unknown (EGL without EGL_EXT_buffer_age, a new or resized buffer).
    int BackBufferAge(void* surface) const;

    int DepthBits() const { return depthBits_; }

private:
    WaylandGl() = default;

    std::unique_ptr<EglContext> egl_;
    int depthBits_ = 0;
    bool bufferAge_ = false;  // EGL_EXT_buffer_age
};

}  // namespace platform
