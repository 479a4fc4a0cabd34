#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "platform/wayland/surface_size.h"
#include "platform/present_target.h"
#include <functional>

struct wl_callback;
struct wl_egl_window;
struct wl_output;
struct wl_surface;
struct xdg_surface;
struct xdg_toplevel;
struct zwlr_layer_surface_v1;

namespace platform {

class WaylandClient;
class WaylandGl;
class WaylandShmFrames;
struct WaylandOutput;

// What a surface is to the compositor.
enum class SurfaceRole {
    kOverlay,     // layer shell, overlay layer, the whole output, the keyboard's alone
    kBackground,  // layer shell, bottom layer (over wallpapers, under windows), the whole output, no input at all
    kFullScreen,  // an xdg-shell toplevel made full screen on its output
    kWindow,      // an ordinary xdg-shell toplevel
};

// One surface the scene is drawn on, with its role, its EGL window surface
// (or, on a software rasterizer, the shared memory buffers frames are copied
// into) and its frame callbacks. It is drawn once it is configured with a size (or
// the output's, for a size left to it) and each time the compositor has
// taken its last frame: an output the compositor doesn't show is not drawn
// for nothing. The buffer is the surface size times the output's integer
// scale.
class WaylandSurface {
public:
    // `output` is where it goes (null for kWindow: the compositor places it);
    // `fallback` the size for a toplevel the compositor leaves to the client
    // and that has no output to take it from. `gl` null: the frames are drawn
    // elsewhere and copied in (EndFrame with a copy).
    static std::unique_ptr<WaylandSurface> Create(WaylandClient& client, WaylandGl* gl, SurfaceRole role,
                                                  const WaylandOutput* output, SurfaceSize fallback,
                                                  const char* title, std::string& error);
    ~WaylandSurface();
    WaylandSurface(const WaylandSurface&) = delete;
    WaylandSurface& operator=(const WaylandSurface&) = delete;

    wl_surface* Surface() const { return surface_; }
    std::uint32_t OutputId() const { return outputId_; }
    SurfaceRole Role() const { return role_; }

    // The compositor closed it (a layer surface's "closed", a toplevel's
    // "close").
    bool Closed() const { return closed_; }
    // Configured, and the compositor has taken the last frame (or there is a
    // new size to draw at).
    bool WantsFrame() const;
    // It has not been drawn at its current size yet.
    bool NeedsDrawing() const;
    // The output's description changed (its scale or mode).
    void OutputChanged() { resized_ = true; }

    // The buffer size to draw at now; a side of 0 while nothing is known.
    SurfaceSize BufferPixels() const;
    // The whole number of buffer pixels a surface pixel has: the output's scale.
    int BufferScale() const { return Scale(); }

    // Makes the context current on the surface at its buffer size. false
    // when there is nothing to draw at yet, or EGL refused (said in `error`).
    bool BeginFrame(std::string& error);
    // The EGL window surface BeginFrame made (EGLSurface; null without EGL).
    void* EglSurface() const { return eglSurface_; }
    // What the back buffer holds once BeginFrame has made it current: n the
    // frame this surface showed n swaps ago, 0 unknown.
    int BackBufferAge() const;
    // Asks for the frame callback and shows the frame; false when the swap
    // failed.
    bool EndFrame();
    // The same for a surface without EGL: `copy` writes a rectangle of the
    // frame (GL coordinates, from the bottom-left) into a buffer (4 bytes a
    // pixel, blue-green-red-padding, rows from the top, of BufferPixels()
    // size), the rectangle's top row at `top`. `changed` holds every pixel
    // that differs from the frame shown before; null: any may. A buffer that
    // holds an earlier frame gets only what changed since. false with one
    // line in `error` when there is no buffer to copy into.
    using CopyRect = std::function<void(const WindowRect& rect, std::uint8_t* top, int stride)>;
    bool EndFrame(const CopyRect& copy, const std::vector<WindowRect>* changed, std::string& error);

    // Listener entry points, public for the C callbacks only.
    void Configure(int width, int height);
    void ToplevelConfigure(int width, int height) {
        pendingWidth_ = width;
        pendingHeight_ = height;
    }
    void XdgConfigure(std::uint32_t serial);
    void Close() { closed_ = true; }
    void FrameDone();
    void Entered(wl_output* output);
    void Left(wl_output* output);

private:
    WaylandSurface(WaylandClient& client, WaylandGl* gl);
    void AskForFrame();
    int Scale() const;
    SurfaceSize LogicalSize() const;

    WaylandClient& client_;
    WaylandGl* gl_;
    std::unique_ptr<WaylandShmFrames> shm_;  // without EGL
    // Frames shown through shm_, and what each of the last few changed
    // (newest first; an empty optional: unknown).
    long long presented_ = 0;
    std::deque<std::optional<std::vector<WindowRect>>> changeHistory_;
    SurfaceRole role_ = SurfaceRole::kWindow;
    std::uint32_t outputId_ = 0;  // 0: none given
    SurfaceSize fallback_;
    wl_surface* surface_ = nullptr;
    zwlr_layer_surface_v1* layer_ = nullptr;
    xdg_surface* xdgSurface_ = nullptr;
    xdg_toplevel* toplevel_ = nullptr;
    wl_egl_window* eglWindow_ = nullptr;
    void* eglSurface_ = nullptr;
    wl_callback* frameCallback_ = nullptr;
    std::vector<wl_output*> enteredOutputs_;

    bool configured_ = false;
    int configuredWidth_ = 0;  // 0: left to the client
    int configuredHeight_ = 0;
    int pendingWidth_ = 0;  // a toplevel's size until its xdg_surface configure
    int pendingHeight_ = 0;
    bool resized_ = true;  // the size or scale may have changed since the last frame
    SurfaceSize drawnLogical_;
    SurfaceSize drawnBuffer_;
    int drawnScale_ = 0;
    bool closed_ = false;
};

}  // namespace platform
