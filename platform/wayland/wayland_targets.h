#pragma once

#include <memory>
#include <string>

#include "platform/present_target.h"
#include "platform/wayland/surface_size.h"

namespace platform {

class WaylandClient;
class WaylandGl;
class WaylandSurface;

// How the saver's frames reach the surfaces of one Wayland connection, the
// same for all of them and decided once by the renderer
// (platform/gl_renderer.h). On a software rasterizer the scene is drawn into
// one offscreen buffer, as large as the largest surface, and each surface
// gets its frame copied into shared memory buffers: only what changed, and
// the compositor told as much (Mesa's own Wayland path there says nothing of
// what a buffer holds, so every frame would clear whole, and it tells the
// compositor the whole surface changed). Elsewhere EGL window surfaces, one
// context for all, swapped whole.
class WaylandTargets {
public:
    // Loads the GL driver for a drawing of `loadFor` (llvmpipe's threads)
    // and makes the context current without a surface, ready for the
    // scene's set-up. null with one line in `error` when neither way works.
    static std::unique_ptr<WaylandTargets> Create(WaylandClient& client, SurfaceSize loadFor, std::string& error);
    virtual ~WaylandTargets() = default;

    // For WaylandSurface::Create: null where frames are copied in.
    virtual WaylandGl* Gl() = 0;
    // The context current without a surface (set-up, teardown).
    virtual bool MakeCurrent() = 0;
    // The surfaces' largest buffer now: the size of the drawing shared by all.
    virtual void FitDrawing(SurfaceSize largest) { (void)largest; }
    // The buffer's own rectangle clear, where it has one (false: glClear).
    virtual bool ClearsRects() const { return false; }
    virtual bool ClearRect(const WindowRect&, bool /*colour*/, bool /*depth*/) { return false; }

    // The target of `surface`, once WaylandSurface::BeginFrame has readied
    // it for a frame; it lives no longer than the surface and this.
    virtual std::unique_ptr<PresentTarget> TargetFor(WaylandSurface& surface) = 0;
};

}  // namespace platform
