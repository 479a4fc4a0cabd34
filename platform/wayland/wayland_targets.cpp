/*
 * Chooses how drawn frames reach the Wayland surfaces and hides the choice behind PresentTarget.
 * Create prefers copying from an offscreen buffer when the renderer is a software one, and
 * otherwise makes an EGL context whose targets swap. With EGL each surface has its own back
 * buffer; on the copying path all surfaces share one, and with it its size and the drawn_ flag. A
 * target refers to its surface and to what its WaylandTargets owns, so both must outlive it. The
 * surface's BeginFrame has to come before a target's Present, as it settles the size.
 */
#include "platform/wayland/wayland_targets.h"

#include <algorithm>

#include "platform/egl_offscreen.h"
#include "platform/gl_renderer.h"
#include "platform/llvmpipe_threads.h"
#include "platform/wayland/wayland_client.h"
#include "platform/wayland/wayland_gl.h"
#include "platform/wayland/wayland_surface.h"

namespace platform {

namespace {

// A surface's EGL window surface, made current by its BeginFrame.
class EglSurfaceTarget : public PresentTarget {
public:
    EglSurfaceTarget(WaylandSurface& surface, WaylandGl& gl) : surface_(surface), gl_(gl) {}

    // Asked for at each call and not kept, because BeginFrame makes the EGL surface only at the
    // first frame; until then it is null and the context becomes current on none.
    bool MakeCurrent() override { return gl_.MakeCurrent(surface_.EglSurface()); }
    int BackBufferAge() override { return surface_.BackBufferAge(); }
    // Swapped whole: the compositor hears of the whole surface.
    bool Present(const std::vector<WindowRect>*, std::string& error) override {
        if (surface_.EndFrame()) return true;
        error = "OpenGL on Wayland: eglSwapBuffers failed";
        return false;
    }
    // The surface's BeginFrame takes its size up.
    void Resize(int, int) override {}
    int DepthBits() const override { return gl_.DepthBits(); }

private:
    WaylandSurface& surface_;
    WaylandGl& gl_;
};

class EglTargets : public WaylandTargets {
public:
    explicit EglTargets(std::unique_ptr<WaylandGl> gl) : gl_(std::move(gl)) {}

    WaylandGl* Gl() override { return gl_.get(); }
    // Current without a surface, so it works before any surface has been drawn.
    bool MakeCurrent() override { return gl_->MakeCurrent(nullptr); }
    std::unique_ptr<PresentTarget> TargetFor(WaylandSurface& surface) override {
        return std::make_unique<EglSurfaceTarget>(surface, *gl_);
    }

private:
    std::unique_ptr<WaylandGl> gl_;
};

// Declared ahead because the two classes use each other: the target's methods that need ShmTargets
// complete are defined below it.
class ShmTargets;

// A surface whose frames are copied in from the shared offscreen buffer.
class ShmSurfaceTarget : public PresentTarget {
public:
    ShmSurfaceTarget(WaylandSurface& surface, ShmTargets& targets) : surface_(surface), targets_(targets) {}

    bool MakeCurrent() override;
    int BackBufferAge() override;
    bool Present(const std::vector<WindowRect>* changed, std::string& error) override;
    void Resize(int, int) override {}
    int DepthBits() const override;
    bool ClearRect(const WindowRect& rect, bool colour, bool depth) override;
    bool ClearsRects() const override;

private:
    WaylandSurface& surface_;
    ShmTargets& targets_;
};

class ShmTargets : public WaylandTargets {
public:
    explicit ShmTargets(std::unique_ptr<OffscreenGl> gl) : gl_(std::move(gl)) {}

    WaylandGl* Gl() override { return nullptr; }
    bool MakeCurrent() override { return gl_->MakeCurrent(); }
    // One buffer serves every surface, so it takes the largest size. Sides are raised to 1, as a
    // size may still be 0 before a configure. An unchanged size returns early and keeps both the
    // pixels and drawn_.
    void FitDrawing(SurfaceSize largest) override {
        const int width = std::max(largest.width, 1);
        const int height = std::max(largest.height, 1);
        if (width == gl_->Width() && height == gl_->Height()) return;
        std::string error;
        if (!gl_->Resize(width, height, error)) std::fprintf(stderr, "%s\n", error.c_str());
        // The pixels can't be counted on after a resize, so BackBufferAge answers 0 until the next
        // Present.
        drawn_ = false;
    }
    bool ClearsRects() const override { return gl_->ClearsRects(); }
    bool ClearRect(const WindowRect& rect, bool colour, bool depth) override {
        return gl_->ClearRect(rect, colour, depth);
    }
    std::unique_ptr<PresentTarget> TargetFor(WaylandSurface& surface) override {
        return std::make_unique<ShmSurfaceTarget>(surface, *this);
    }

    OffscreenGl& Offscreen() { return *gl_; }
    // The buffer holds the frame shown last, at its present size (it keeps
    // whatever was drawn into it).
    bool drawn_ = false;

private:
    std::unique_ptr<OffscreenGl> gl_;
};

bool ShmSurfaceTarget::MakeCurrent() { return targets_.MakeCurrent(); }
// Nothing is swapped here: the buffer drawn into is the one that was copied from, so after a
// Present it is one frame old.
int ShmSurfaceTarget::BackBufferAge() { return targets_.drawn_ ? 1 : 0; }
int ShmSurfaceTarget::DepthBits() const { return targets_.Offscreen().DepthBits(); }
bool ShmSurfaceTarget::ClearRect(const WindowRect& rect, bool colour, bool depth) {
    return targets_.ClearRect(rect, colour, depth);
}
bool ShmSurfaceTarget::ClearsRects() const { return targets_.ClearsRects(); }

bool ShmSurfaceTarget::Present(const std::vector<WindowRect>* changed, std::string& error) {
    OffscreenGl& gl = targets_.Offscreen();
    targets_.drawn_ = true;
    // EndFrame calls the lambda once for each clipped rectangle, before it returns. Coordinates
    // start at the bottom-left, so a 1280 x 720 surface takes columns 0 to 1279 and rows 0 to 719
    // of a larger buffer.
    return surface_.EndFrame(
        [&gl](const WindowRect& r, std::uint8_t* top, int stride) {
            gl.ReadBgraTopFirst(r.left, r.bottom, r.width, r.height, top, stride);
        },
        changed, error);
}

}  // namespace

std::unique_ptr<WaylandTargets> WaylandTargets::Create(WaylandClient& client, SurfaceSize loadFor,
                                                       std::string& error) {
    // Lives until Create returns, so it spans the making of either context.
    const ScopedLlvmpipeThreads threads(loadFor.width, loadFor.height);
    // Without shared memory there is nothing to copy frames into, so only EGL is left.
    if (client.Shm() != nullptr) {
        // Kept apart from `error`: failing here isn't a failure of Create, which goes on to EGL.
        // The 1 x 1 buffer is enough to learn the renderer; FitDrawing gives it its real size.
        std::string softwareError;
        std::unique_ptr<OffscreenGl> software =
            OffscreenGl::Create(1, 1, softwareError, OffscreenGl::Use::kPresenting);
        // When the renderer isn't a software one, the offscreen context is destroyed at the end of
        // this block, before the Wayland one is made.
        if (software && CurrentRendererIsSoftware()) return std::make_unique<ShmTargets>(std::move(software));
    }
    std::unique_ptr<WaylandGl> gl = WaylandGl::Create(client.Display(), error);
    if (!gl) return nullptr;
    return std::make_unique<EglTargets>(std::move(gl));
}

}  // namespace platform
