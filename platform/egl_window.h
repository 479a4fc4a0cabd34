#pragma once

#include <memory>
#include <string>

#include "platform/display_check.h"
#include "platform/egl_context.h"
#include "platform/present_target.h"

struct _XDisplay;

namespace platform {

// A desktop OpenGL context of the compatibility profile that draws into an
// X window through EGL (Mesa's X11 platform): the saver's own window, a
// window inside a host's, or the root window. It needs no GLX on the X
// server. The configuration follows the same rule as the offscreen
// recorder's (platform/egl_config.h), among those for the window's visual.
class EglWindow : public PresentTarget {
public:
    // Whether EGL can draw on X11 at all, asked without loading a GL driver:
    // empty, or one line saying what is missing.
    static std::string X11Problem();

    // Loads the GL driver for a drawing of `loadFor` (llvmpipe's threads, see
    // platform/llvmpipe_threads.h), makes the context on `window` of
    // `display` and makes it current. null and one line in `error` when EGL
    // or OpenGL refuses.
    static std::unique_ptr<EglWindow> Create(_XDisplay* display, unsigned long window, DrawingSize loadFor,
                                             std::string& error);

    ~EglWindow() override;
    EglWindow(const EglWindow&) = delete;
    EglWindow& operator=(const EglWindow&) = delete;

    bool MakeCurrent() override;
    // Shows the back buffer in the window.
    bool SwapBuffers();
    // The whole back buffer: EGL's X11 swap copies all of it anyway.
    bool Present(const std::vector<WindowRect>*, std::string& error) override;
    // The driver takes the window's size up by itself.
    void Resize(int, int) override {}

    // What the back buffer holds now, before anything is drawn into it:
    // 0 unknown contents (no frame shown yet, the window's size changed since
    // the last frame began, or the driver promises nothing), 1 the frame shown last,
    // n the frame shown n swaps ago. From EGL_EXT_buffer_age where EGL has
    // it, else 1 after a swap of a surface whose swaps preserve the buffer
    // (EGL_BUFFER_PRESERVED). The context must be current.
    int BackBufferAge() override;

    // The swaps keep the back buffer's contents (EGL_BUFFER_PRESERVED).
    bool Preserved() const { return preserved_; }
    int DepthBits() const override { return depthBits_; }

private:
    EglWindow() = default;
    void SurfaceSize(int& width, int& height) const;

    std::unique_ptr<EglContext> egl_;
    EGLSurface surface_ = EGL_NO_SURFACE;
    int depthBits_ = 0;
    bool preserved_ = false;
    bool bufferAge_ = false;  // EGL_EXT_buffer_age
    long long swaps_ = 0;
    int swappedWidth_ = 0;  // the surface's size at the last swap (at first, as made)
    int swappedHeight_ = 0;
    bool sizeSettled_ = true;  // the last frame began and ended at one size
};

}  // namespace platform
