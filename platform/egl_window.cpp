#include "platform/egl_window.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <X11/Xlib.h>

#include <cstdio>

#include "platform/egl_config.h"
#include "platform/llvmpipe_threads.h"
#include "platform/window_rows.h"

namespace platform {

std::string EglWindow::X11Problem() {
    // The client extensions come from libEGL itself: no driver loads here.
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (client == nullptr)
        return "EGL is missing or too old (no client extensions): install Mesa's libegl1 and libegl-mesa0";
    if (!HasEglExtension(client, "EGL_KHR_platform_x11") && !HasEglExtension(client, "EGL_EXT_platform_x11"))
        return "EGL cannot draw on X11 (no EGL_KHR_platform_x11): install Mesa's libegl-mesa0";
    return {};
}

std::unique_ptr<EglWindow> EglWindow::Create(_XDisplay* xDisplay, unsigned long window, DrawingSize loadFor,
                                             std::string& error) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(xDisplay, window, &attributes)) {
        error = "OpenGL through EGL: the window to draw in is gone";
        return nullptr;
    }
    const EGLint visual = static_cast<EGLint>(XVisualIDFromVisual(attributes.visual));
    // llvmpipe reads its thread count when the driver loads, in eglInitialize,
    // and starts the threads with the context.
    const ScopedLlvmpipeThreads threads(loadFor.width, loadFor.height);
    std::unique_ptr<EglWindow> gl(new EglWindow());
    // A configuration whose swaps keep the back buffer, where there is one;
    // else any of the scene's.
    EglContextWanted wanted;
    wanted.platform = EGL_PLATFORM_X11_KHR;
    wanted.nativeDisplay = xDisplay;
    wanted.platformName = "X11";
    wanted.failurePrefix = "OpenGL through EGL";
    wanted.configs = {{EGL_WINDOW_BIT | EGL_SWAP_BEHAVIOR_PRESERVED_BIT, visual}, {EGL_WINDOW_BIT, visual}};
    char noConfig[256];
    std::snprintf(noConfig, sizeof noConfig,
                  "OpenGL through EGL: no configuration with 8-bit red, green and blue and a depth buffer "
                  "draws to the window's visual (0x%x, %d bits deep); a 24-bit screen has one",
                  static_cast<unsigned>(visual), attributes.depth);
    wanted.noConfig = noConfig;
    gl->egl_ = EglContext::Create(wanted, error);
    if (!gl->egl_) return nullptr;
    gl->depthBits_ = gl->egl_->DepthBits();
    EGLDisplay display = gl->egl_->Display();
    EGLConfig config = gl->egl_->Config();
    EGLSurface surface = eglCreateWindowSurface(display, config, static_cast<EGLNativeWindowType>(window), nullptr);
    if (surface == EGL_NO_SURFACE) {
        error = gl->egl_->Failure("eglCreateWindowSurface");
        return nullptr;
    }
    gl->surface_ = surface;
    EGLint surfaceType = 0;
    eglGetConfigAttrib(display, config, EGL_SURFACE_TYPE, &surfaceType);
    if ((surfaceType & EGL_SWAP_BEHAVIOR_PRESERVED_BIT) != 0 &&
        eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED)) {
        EGLint behaviour = 0;
        gl->preserved_ = eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) &&
                         behaviour == EGL_BUFFER_PRESERVED;
    }
    gl->SurfaceSize(gl->swappedWidth_, gl->swappedHeight_);
    gl->bufferAge_ = gl->egl_->HasExtension("EGL_EXT_buffer_age");
    if (!gl->MakeCurrent()) {
        error = gl->egl_->Failure("eglMakeCurrent");
        return nullptr;
    }
    if (!gl->egl_->CheckGl(error)) return nullptr;
    return gl;
}

EglWindow::~EglWindow() {
    if (!egl_) return;
    egl_->Release();
    if (surface_ != EGL_NO_SURFACE) eglDestroySurface(egl_->Display(), surface_);
    // The display stays initialised: EGL shares it per X connection, and the
    // recorder or a test may hold another context on it.
}

bool EglWindow::MakeCurrent() {
    SetTargetRowsTopFirst(0);  // a window surface: GL's own rows
    return egl_->IsCurrent(surface_) || egl_->MakeCurrent(surface_);
}

void EglWindow::SurfaceSize(int& width, int& height) const {
    EGLint w = 0, h = 0;
    eglQuerySurface(egl_->Display(), surface_, EGL_WIDTH, &w);
    eglQuerySurface(egl_->Display(), surface_, EGL_HEIGHT, &h);
    width = w;
    height = h;
}

bool EglWindow::SwapBuffers() {
    const bool ok = eglSwapBuffers(egl_->Display(), surface_) == EGL_TRUE;
    if (ok) {
        ++swaps_;
        if (preserved_ && !bufferAge_) {
            // The driver takes a new window size up at a frame's start: a
            // frame begun before the change was drawn at the old size, so the
            // buffer is known again only after a frame begun at the new one.
            int width = 0, height = 0;
            SurfaceSize(width, height);
            sizeSettled_ = width == swappedWidth_ && height == swappedHeight_;
            swappedWidth_ = width;
            swappedHeight_ = height;
        }
    }
    return ok;
}

bool EglWindow::Present(const std::vector<WindowRect>*, std::string& error) {
    if (SwapBuffers()) return true;
    error = egl_->Failure("eglSwapBuffers");
    return false;
}

int EglWindow::BackBufferAge() {
    if (bufferAge_) {
        EGLint age = 0;
        if (!eglQuerySurface(egl_->Display(), surface_,
                             EGL_BUFFER_AGE_EXT, &age))
            return 0;
        return age;
    }
    if (!preserved_ || swaps_ == 0 || !sizeSettled_) return 0;
    // A window that changed its size gets a new buffer of unknown contents.
    int width = 0, height = 0;
    SurfaceSize(width, height);
    return width == swappedWidth_ && height == swappedHeight_ ? 1 : 0;
}

}  // namespace platform
