/*
 * Gives a Wayland surface its role, follows the compositor's events and puts frames on it. Create
 * commits without a buffer; the listeners then record sizes, outputs and closing, while drawing
 * happens later, between BeginFrame and one of the two EndFrame forms. BeginFrame settles the size
 * and stores it in the drawn fields, which NeedsDrawing compares with the present one.
 * frameCallback_ paces the loop: it is set while a frame waits on the compositor, and its done
 * event makes WantsFrame true again. With a WaylandGl the swap commits the frame; without one
 * EndFrame copies the changed pixels into shared memory and commits itself.
 */
#include "platform/wayland/wayland_surface.h"

#include <algorithm>
#include <cstdint>

#include <wayland-client.h>
#include <wayland-egl.h>

#include "platform/wayland/wayland_client.h"
#include "platform/wayland/shm_frames.h"
#include "platform/wayland/wayland_gl.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace platform {

namespace {

constexpr const char* kAppId = "kxorb-saver";

// `data` is the pointer given to each add_listener call, so the object must stay at its address
// while its proxies live; the destructor destroys them.
WaylandSurface& SurfaceOf(void* data) { return *static_cast<WaylandSurface*>(data); }

void LayerConfigure(void* data, zwlr_layer_surface_v1* layer, std::uint32_t serial, std::uint32_t width,
                    std::uint32_t height) {
    // The acknowledgement has to precede the commit that carries a buffer for this configure.
    // Acknowledging here, before any drawing, keeps that order.
    zwlr_layer_surface_v1_ack_configure(layer, serial);
    SurfaceOf(data).Configure(static_cast<int>(width), static_cast<int>(height));
}
void LayerClosed(void* data, zwlr_layer_surface_v1*) { SurfaceOf(data).Close(); }
const zwlr_layer_surface_v1_listener kLayerListener = {LayerConfigure, LayerClosed};

void XdgSurfaceConfigure(void* data, xdg_surface* surface, std::uint32_t serial) {
    xdg_surface_ack_configure(surface, serial);
    SurfaceOf(data).XdgConfigure(serial);
}
const xdg_surface_listener kXdgSurfaceListener = {XdgSurfaceConfigure};

// Only parks the size: a toplevel's configure is one part of a group that the xdg_surface
// configure ends, and XdgConfigure applies it then.
void ToplevelConfigure(void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array*) {
    SurfaceOf(data).ToplevelConfigure(width, height);
}
void ToplevelClose(void* data, xdg_toplevel*) { SurfaceOf(data).Close(); }
// xdg_wm_base is bound at version 3: a toplevel hears no later events.
xdg_toplevel_listener MakeToplevelListener() {
    // Filled by name over a zeroed struct: newer protocol headers give the listener more members,
    // and those stay null.
    xdg_toplevel_listener l{};
    l.configure = ToplevelConfigure;
    l.close = ToplevelClose;
    return l;
}
const xdg_toplevel_listener kToplevelListener = MakeToplevelListener();

void SurfaceEnter(void* data, wl_surface*, wl_output* output) { SurfaceOf(data).Entered(output); }
void SurfaceLeave(void* data, wl_surface*, wl_output* output) { SurfaceOf(data).Left(output); }
const wl_surface_listener kSurfaceListener = {SurfaceEnter, SurfaceLeave};

void FrameDoneEvent(void* data, wl_callback*, std::uint32_t) { SurfaceOf(data).FrameDone(); }
const wl_callback_listener kFrameListener = {FrameDoneEvent};

}  // namespace

std::unique_ptr<WaylandSurface> WaylandSurface::Create(WaylandClient& client, WaylandGl* gl, SurfaceRole role,
                                                       const WaylandOutput* output, SurfaceSize fallback,
                                                       const char* title, std::string& error) {
    // The shell that the role needs is checked before anything is created, so a refusal leaves
    // nothing to undo.
    const bool layered = role == SurfaceRole::kOverlay || role == SurfaceRole::kBackground;
    if (layered && client.LayerShell() == nullptr) {
        error = "the Wayland compositor offers no layer shell (zwlr_layer_shell_v1)";
        return nullptr;
    }
    if (!layered && client.WmBase() == nullptr) {
        error = "the Wayland compositor offers no xdg-shell (xdg_wm_base)";
        return nullptr;
    }
    std::unique_ptr<WaylandSurface> s(new WaylandSurface(client, gl));
    if (gl == nullptr) s->shm_ = std::make_unique<WaylandShmFrames>(client.Shm());
    s->role_ = role;
    s->outputId_ = output ? output->id : 0;
    s->fallback_ = fallback;
    s->surface_ = wl_compositor_create_surface(client.Compositor());
    wl_surface_add_listener(s->surface_, &kSurfaceListener, s.get());
    if (role == SurfaceRole::kBackground) {
        // An empty input region: the pointer goes through to what is below.
        wl_region* none = wl_compositor_create_region(client.Compositor());
        // The compositor copies the region, so it can be destroyed right after the request.
        wl_surface_set_input_region(s->surface_, none);
        wl_region_destroy(none);
    }
    if (layered) {
        // A background goes on the bottom layer, not the background one:
        // wallpaper programs (swaybg, which Debian's sway starts from its
        // "output * bg") take the background layer, and within one layer the
        // compositor may stack the wallpaper above us. The bottom layer is
        // above every wallpaper and still below every window.
        const std::uint32_t layer =
            role == SurfaceRole::kOverlay ? ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY : ZWLR_LAYER_SHELL_V1_LAYER_BOTTOM;
        s->layer_ = zwlr_layer_shell_v1_get_layer_surface(client.LayerShell(), s->surface_,
                                                          output ? output->proxy : nullptr, layer, kAppId);
        zwlr_layer_surface_v1_add_listener(s->layer_, &kLayerListener, s.get());
        zwlr_layer_surface_v1_set_anchor(s->layer_, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP |
                                                        ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                                        ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT |
                                                        ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
        // Over (or under) panels too: not moved aside for their zones.
        zwlr_layer_surface_v1_set_exclusive_zone(s->layer_, -1);
        // 0 x 0 leaves both sides to the compositor. The protocol allows a zero side only when the
        // two opposite edges are anchored, hence the four anchors above.
        zwlr_layer_surface_v1_set_size(s->layer_, 0, 0);
        zwlr_layer_surface_v1_set_keyboard_interactivity(
            s->layer_, role == SurfaceRole::kOverlay ? ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE
                                                     : ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
    } else {
        s->xdgSurface_ = xdg_wm_base_get_xdg_surface(client.WmBase(), s->surface_);
        xdg_surface_add_listener(s->xdgSurface_, &kXdgSurfaceListener, s.get());
        s->toplevel_ = xdg_surface_get_toplevel(s->xdgSurface_);
        xdg_toplevel_add_listener(s->toplevel_, &kToplevelListener, s.get());
        xdg_toplevel_set_title(s->toplevel_, title);
        xdg_toplevel_set_app_id(s->toplevel_, kAppId);
        // A null output lets the compositor choose where the window goes full screen.
        if (role == SurfaceRole::kFullScreen) xdg_toplevel_set_fullscreen(s->toplevel_, output ? output->proxy : nullptr);
    }
    // The first commit, without a buffer: the compositor answers with the
    // first configure.
    wl_surface_commit(s->surface_);
    return s;
}

WaylandSurface::WaylandSurface(WaylandClient& client, WaylandGl* gl) : client_(client), gl_(gl) {}

// Each object goes before the one it was built on: the EGL surface before its wl_egl_window, the
// toplevel before its xdg_surface, and the role objects before the wl_surface. shm_ is a member,
// so its buffers go after this body.
WaylandSurface::~WaylandSurface() {
    if (frameCallback_) wl_callback_destroy(frameCallback_);
    if (gl_) gl_->DestroySurface(eglSurface_);
    if (eglWindow_) wl_egl_window_destroy(eglWindow_);
    if (layer_) zwlr_layer_surface_v1_destroy(layer_);
    if (toplevel_) xdg_toplevel_destroy(toplevel_);
    if (xdgSurface_) xdg_surface_destroy(xdgSurface_);
    if (surface_) wl_surface_destroy(surface_);
}

// resized_ only says that the size may differ. A repeated configure of the same size leaves it as
// it was, but the first one sets it even for 0 x 0.
void WaylandSurface::Configure(int width, int height) {
    if (!configured_ || width != configuredWidth_ || height != configuredHeight_) resized_ = true;
    configured_ = true;
    configuredWidth_ = width;
    configuredHeight_ = height;
}

void WaylandSurface::XdgConfigure(std::uint32_t) { Configure(pendingWidth_, pendingHeight_); }

// A frame callback fires once and its proxy is the client's to destroy. The null pointer is what
// WantsFrame reads as "the compositor has taken the last frame".
void WaylandSurface::FrameDone() {
    if (frameCallback_) wl_callback_destroy(frameCallback_);
    frameCallback_ = nullptr;
}

// An output is listed once however often it is entered. Entering or leaving can change Scale(), so
// both mark the size as doubtful.
void WaylandSurface::Entered(wl_output* output) {
    if (std::find(enteredOutputs_.begin(), enteredOutputs_.end(), output) == enteredOutputs_.end())
        enteredOutputs_.push_back(output);
    resized_ = true;
}

void WaylandSurface::Left(wl_output* output) {
    enteredOutputs_.erase(std::remove(enteredOutputs_.begin(), enteredOutputs_.end(), output), enteredOutputs_.end());
    resized_ = true;
}

// At least 1 in every case: a window on no output yet gets 1, one across outputs of scale 1 and 2
// gets 2.
int WaylandSurface::Scale() const {
    // Its own output's scale; a window takes the largest of the outputs it
    // is on, so that it is sharp on the sharpest.
    if (const WaylandOutput* output = client_.FindOutput(outputId_)) return std::max(1, output->scale);
    int scale = 1;
    for (const auto& output : client_.Outputs())
        if (std::find(enteredOutputs_.begin(), enteredOutputs_.end(), output->proxy) != enteredOutputs_.end())
            scale = std::max(scale, output->scale);
    return scale;
}

// With no output found, its mode and transform go in as 0, which leaves the configured size and
// the fallback to choose from.
SurfaceSize WaylandSurface::LogicalSize() const {
    const WaylandOutput* output = client_.FindOutput(outputId_);
    return ChooseSurfaceSize(configuredWidth_, configuredHeight_, output ? output->modeWidth : 0,
                             output ? output->modeHeight : 0, output ? output->transform : 0, Scale(), fallback_);
}

SurfaceSize WaylandSurface::BufferPixels() const { return BufferSize(LogicalSize(), Scale()); }

// A pending callback normally holds drawing back, but a new size doesn't wait for it: the frame on
// screen no longer fits.
bool WaylandSurface::WantsFrame() const {
    if (!configured_ || closed_) return false;
    return frameCallback_ == nullptr || NeedsDrawing();
}

// The first test after the guard catches a surface that was never drawn. resized_ then saves
// working out the size when no event could have changed it. Entering a second output of the same
// scale sets resized_, yet the comparison finds no difference and no redraw is forced.
bool WaylandSurface::NeedsDrawing() const {
    if (!configured_ || closed_) return false;
    if (gl_ ? eglSurface_ == nullptr : drawnBuffer_.width == 0) return true;
    if (!resized_) return false;
    const SurfaceSize buffer = BufferPixels();
    return buffer.width != drawnBuffer_.width || buffer.height != drawnBuffer_.height || Scale() != drawnScale_;
}

bool WaylandSurface::BeginFrame(std::string& error) {
    if (!configured_ || closed_) return false;
    const int scale = Scale();
    const SurfaceSize logical = LogicalSize();
    const SurfaceSize buffer = BufferSize(logical, scale);
    // A 0 x 0 configure with nothing to take a size from: nothing to draw
    // yet; the next configure may say more.
    if (buffer.width <= 0 || buffer.height <= 0) return false;
    if (gl_ == nullptr) {
        // Frames come in shared memory buffers of the size.
    } else if (eglWindow_ == nullptr) {
        // Made at the first frame and not in Create, because the size isn't known before a
        // configure.
        eglWindow_ = wl_egl_window_create(surface_, buffer.width, buffer.height);
        if (eglWindow_ == nullptr) {
            error = "OpenGL on Wayland: wl_egl_window_create failed";
            return false;
        }
        eglSurface_ = gl_->CreateSurface(eglWindow_, error);
        if (eglSurface_ == nullptr) return false;
    } else if (buffer.width != drawnBuffer_.width || buffer.height != drawnBuffer_.height) {
        // drawnBuffer_ still holds the previous frame's size here; these comparisons have to come
        // before the drawn fields are overwritten below.
        wl_egl_window_resize(eglWindow_, buffer.width, buffer.height, 0, 0);
    }
    // The scale is pending state that takes effect with the commit of this frame, so scale and
    // buffer size change together. drawnScale_ starts at 0, which no Scale() equals, so the first
    // frame sets it.
    if (scale != drawnScale_) wl_surface_set_buffer_scale(surface_, scale);
    if (logical.width != drawnLogical_.width || logical.height != drawnLogical_.height) {
        // Opaque: the compositor need not draw what lies under it.
        wl_region* opaque = wl_compositor_create_region(client_.Compositor());
        // Regions count in surface pixels, not buffer pixels: a 3840 x 2160 buffer at scale 2 gets
        // a region of 1920 x 1080.
        wl_region_add(opaque, 0, 0, logical.width, logical.height);
        wl_surface_set_opaque_region(surface_, opaque);
        wl_region_destroy(opaque);
    }
    drawnLogical_ = logical;
    drawnBuffer_ = buffer;
    drawnScale_ = scale;
    resized_ = false;
    if (gl_ && !gl_->MakeCurrent(eglSurface_)) {
        error = "OpenGL on Wayland: eglMakeCurrent on a surface failed";
        return false;
    }
    return true;
}

int WaylandSurface::BackBufferAge() const { return gl_ ? gl_->BackBufferAge(eglSurface_) : 0; }

// The request belongs to the next commit, so call this before the swap or wl_surface_commit; asked
// for afterwards, it would wait for a commit that the loop, itself waiting for the callback, might
// not make. A callback still pending from a frame replaced early is dropped, so only the newest
// one reaches FrameDone.
void WaylandSurface::AskForFrame() {
    if (frameCallback_) wl_callback_destroy(frameCallback_);
    frameCallback_ = wl_surface_frame(surface_);
    wl_callback_add_listener(frameCallback_, &kFrameListener, this);
}

bool WaylandSurface::EndFrame() {
    AskForFrame();
    // The swap attaches the buffer and commits, the frame request with it.
    return gl_ != nullptr && gl_->SwapBuffers(eglSurface_);
}

// The free buffer may be several frames old, while the compositor's picture is one frame old. So
// the copy covers the changes of every frame since the one in the buffer, and the damage covers
// this frame's changes alone.
bool WaylandSurface::EndFrame(const CopyRect& copy, const std::vector<WindowRect>* changed, std::string& error) {
    if (!shm_) {
        error = "a surface drawn through EGL has no frame buffers to copy into";
        return false;
    }
    WaylandShmFrames::Frame* frame = shm_->Free(drawnBuffer_.width, drawnBuffer_.height, error);
    if (frame == nullptr) return false;
    // Counted only once there is a buffer, so that entry i of changeHistory_ stays the change that
    // made frame presented_ - i.
    ++presented_;
    changeHistory_.push_front(changed ? std::optional<std::vector<WindowRect>>(*changed) : std::nullopt);
    // A buffer up to four frames behind can be patched; one five behind is copied whole.
    constexpr std::size_t kHistoryKept = 4;
    while (changeHistory_.size() > kHistoryKept) changeHistory_.pop_back();
    // The buffer holds frame `holds`: what changed in every frame since is
    // all it needs, if all of that is known.
    const long long behind = frame->holds > 0 ? presented_ - frame->holds : 0;
    // With presented_ 7 and a buffer holding frame 5, `behind` is 2 and entries 0 and 1 (frames 7
    // and 6) are copied. A buffer with holds 0 has no known frame, gives 0 and is copied whole.
    bool whole = behind <= 0 || behind > static_cast<long long>(changeHistory_.size());
    std::vector<WindowRect> rects;
    for (long long i = 0; !whole && i < behind; ++i) {
        const auto& step = changeHistory_[static_cast<std::size_t>(i)];
        if (!step) {
            whole = true;
            break;
        }
        // Rectangles of different frames may overlap. All are read from the present frame, so a
        // pixel copied twice gets the same value.
        rects.insert(rects.end(), step->begin(), step->end());
    }
    if (whole) rects.assign(1, WindowRect{0, 0, frame->width, frame->height});
    for (const WindowRect& r : rects) {
        // Clipped to the frame, so that the copy can't write outside the buffer.
        const int left = std::max(r.left, 0);
        const int bottom = std::max(r.bottom, 0);
        const int right = std::min(r.left + r.width, frame->width);
        const int top = std::min(r.bottom + r.height, frame->height);
        if (right <= left || top <= bottom) continue;
        // GL counts rows from the bottom, the buffer from the top.
        std::uint8_t* first = frame->pixels + static_cast<std::ptrdiff_t>(frame->stride) * (frame->height - top) + 4 * left;
        // In a frame 1080 high, a rectangle with left 10, bottom 100 and height 50 has top 150, so
        // `first` is byte 40 of buffer row 930.
        copy({left, bottom, right - left, top - bottom}, first, frame->stride);
    }
    frame->holds = presented_;
    AskForFrame();
    wl_surface_attach(surface_, frame->buffer, 0, 0);
    // The compositor redraws only what changed; damage in buffer pixels
    // needs version 4 of the surface.
    if (changed == nullptr || wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface_)) < 4) {
        // This older request counts in surface pixels; the huge size covers the surface at any
        // scale.
        wl_surface_damage(surface_, 0, 0, INT32_MAX, INT32_MAX);
    } else {
        // The same flip of rows: bottom 100 and height 50 in 1080 rows become y 930. An empty list
        // damages nothing, but the commit still carries the buffer and the frame request.
        for (const WindowRect& r : *changed)
            wl_surface_damage_buffer(surface_, r.left, frame->height - (r.bottom + r.height), r.width, r.height);
    }
    wl_surface_commit(surface_);
    // From the commit on the compositor may read the buffer, so its pixels must stay as they are
    // until it is released.
    frame->held = true;
    return true;
}

}  // namespace platform
