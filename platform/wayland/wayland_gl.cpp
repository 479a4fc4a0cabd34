/*
 * Keeps one EGL context for a Wayland connection and makes, swaps and destroys the window surfaces
 * it draws on. Create leaves the context current without a surface, so GL can be used before the
 * first window exists. CreateSurface and DestroySurface can change what is current; both do so
 * through MakeCurrent, which also sets the row direction for windows.
 */
#include "platform/wayland/wayland_gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <string>

#include "platform/egl_config.h"
#include "platform/window_rows.h"

namespace platform {

std::unique_ptr<WaylandGl> WaylandGl::Create(wl_display* wlDisplay, std::string& error) {
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasEglExtension(clientExtensions, "EGL_KHR_platform_wayland") &&
        !HasEglExtension(clientExtensions, "EGL_EXT_platform_wayland")) {
        error = "OpenGL on Wayland: EGL has no Wayland platform (Mesa's libEGL with its Wayland support is needed)";
        return nullptr;
    }
    std::unique_ptr<WaylandGl> gl(new WaylandGl());
    EglContextWanted wanted;
    wanted.platform = EGL_PLATFORM_WAYLAND_EXT;
    wanted.nativeDisplay = wlDisplay;
    wanted.platformName = "Wayland";
    wanted.failurePrefix = "OpenGL on Wayland";
    wanted.configs = {{EGL_WINDOW_BIT}};
    wanted.noConfig = "OpenGL on Wayland: no RGB 8-8-8 window configuration with a depth buffer";
    // This display belongs to this Wayland connection alone: ended with it.
    wanted.ownsDisplay = true;
    gl->egl_ = EglContext::Create(wanted, error);
    if (!gl->egl_) return nullptr;
    // Needed because the context is made current with no surface below, and again when
    // DestroySurface takes away the current one.
    if (!gl->egl_->HasExtension("EGL_KHR_surfaceless_context")) {
        error = "OpenGL on Wayland: EGL cannot make a context current without a surface";
        return nullptr;
    }
    gl->bufferAge_ = gl->egl_->HasExtension("EGL_EXT_buffer_age");
    gl->depthBits_ = gl->egl_->DepthBits();
    if (!gl->MakeCurrent(nullptr)) {
        error = gl->egl_->Failure("eglMakeCurrent");
        return nullptr;
    }
    if (!gl->egl_->CheckGl(error)) return nullptr;
    return gl;
}

WaylandGl::~WaylandGl() {
    if (egl_) egl_->Release();
}

// Leaves the new surface current when that succeeds. Swap interval 0 keeps eglSwapBuffers from
// waiting for the compositor's frame callback, which may not come while a window is hidden.
void* WaylandGl::CreateSurface(wl_egl_window* window, std::string& error) {
    EGLDisplay display = egl_->Display();
    EGLSurface surface = EGL_NO_SURFACE;
    auto createPlatformWindowSurface = reinterpret_cast<PFNEGLCREATEPLATFORMWINDOWSURFACEEXTPROC>(
        eglGetProcAddress("eglCreatePlatformWindowSurfaceEXT"));
    if (createPlatformWindowSurface != nullptr)
        surface = createPlatformWindowSurface(display, egl_->Config(), window, nullptr);
    else
        surface = eglCreateWindowSurface(display, egl_->Config(),
                                         reinterpret_cast<EGLNativeWindowType>(window), nullptr);
    if (surface == EGL_NO_SURFACE) {
        error = egl_->Failure("eglCreateWindowSurface");
        return nullptr;
    }
    // The swap interval belongs to the surface current at the call.
    if (MakeCurrent(surface)) eglSwapInterval(display, 0);
    return surface;
}

void WaylandGl::DestroySurface(void* surface) {
    if (surface == nullptr) return;
    EGLDisplay display = egl_->Display();
    // EGL puts off destroying a surface that is still current, so it is let go first; the context
    // stays current without one.
    if (eglGetCurrentSurface(EGL_DRAW) == surface) MakeCurrent(nullptr);
    eglDestroySurface(display, static_cast<EGLSurface>(surface));
}

// The rows are reset even when EGL then fails. A TopFirstTarget used after this needs its Bind
// again to turn them back.
bool WaylandGl::MakeCurrent(void* surface) {
    SetTargetRowsTopFirst(0);  // window surfaces: GL's own rows
    return egl_->MakeCurrent(surface ? static_cast<EGLSurface>(surface) : EGL_NO_SURFACE);
}

bool WaylandGl::SwapBuffers(void* surface) {
    return eglSwapBuffers(egl_->Display(), static_cast<EGLSurface>(surface)) == EGL_TRUE;
}

// Tells how many swaps ago the back buffer was drawn: 1 is the last frame, 2 the one before it. 0
// means its contents can't be relied on, so draw everything; a missing extension or a failed query
// gives 0 too. EGL answers only for the current draw surface.
int WaylandGl::BackBufferAge(void* surface) const {
    if (!bufferAge_ || surface == nullptr) return 0;
    EGLint age = 0;
    if (!eglQuerySurface(egl_->Display(), static_cast<EGLSurface>(surface), EGL_BUFFER_AGE_EXT,
                         &age))
        return 0;
    return age;
}

}  // namespace platform
