/*
 * Opens EGL on a Wayland display, makes one desktop OpenGL context and binds it to whichever
 * surface is to be drawn. Create checks step by step and stores the display and the context in the
 * object as soon as each is usable, so on an early return the destructor undoes just what was
 * made. Surfaces travel as void pointers, null standing for none. They have to go through
 * DestroySurface before the object ends, because its destructor terminates the display they belong
 * to.
 */
#include "platform/wayland/wayland_gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <string>

#include "platform/egl_config.h"
#include "platform/window_rows.h"

namespace platform {

namespace {

std::string EglFailure(const char* what) { return "OpenGL on Wayland: " + EglErrorText(what); }

}  // namespace

std::unique_ptr<WaylandGl> WaylandGl::Create(wl_display* wlDisplay, std::string& error) {
    // Asked without a display: platform support is a client extension and has to be known before a
    // display can be opened.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasEglExtension(clientExtensions, "EGL_KHR_platform_wayland") &&
        !HasEglExtension(clientExtensions, "EGL_EXT_platform_wayland")) {
        error = "OpenGL on Wayland: EGL has no Wayland platform (Mesa's libEGL with its Wayland support is needed)";
        return nullptr;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        error = "OpenGL on Wayland: eglGetPlatformDisplayEXT is missing";
        return nullptr;
    }
    std::unique_ptr<WaylandGl> gl(new WaylandGl());
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_WAYLAND_EXT, wlDisplay, nullptr);
    if (display == EGL_NO_DISPLAY) {
        error = EglFailure("eglGetPlatformDisplayEXT(Wayland)");
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        error = EglFailure("eglInitialize");
        return nullptr;
    }
    // From here on the destructor has a display to terminate; until now it returns at once.
    gl->display_ = display;
    // The bound API is state of the calling thread and decides what eglCreateContext makes; EGL
    // starts out with OpenGL ES.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = EglFailure("eglBindAPI(OpenGL)");
        return nullptr;
    }
    // Create ends with the context current on no surface, and DestroySurface falls back to that
    // state, so this extension is required.
    if (!HasEglExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        error = "OpenGL on Wayland: EGL cannot make a context current without a surface";
        return nullptr;
    }
    // Optional, unlike the extension above: without it BackBufferAge answers 0.
    gl->bufferAge_ = HasEglExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_EXT_buffer_age");
    EGLConfig config = PickSceneConfig(display, EGL_WINDOW_BIT, 0, gl->depthBits_);
    if (config == nullptr) {
        error = "OpenGL on Wayland: no RGB 8-8-8 window configuration with a depth buffer";
        return nullptr;
    }
    gl->config_ = config;
    // No attributes: desktop OpenGL of the compatibility profile.
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    if (context == EGL_NO_CONTEXT) {
        error = EglFailure("eglCreateContext(OpenGL)");
        return nullptr;
    }
    gl->context_ = context;
    // glGetString below needs a current context to answer.
    if (!gl->MakeCurrent(nullptr)) {
        error = EglFailure("eglMakeCurrent");
        return nullptr;
    }
    if (glGetString(GL_VERSION) == nullptr) {
        error = "OpenGL on Wayland: the context gives no GL version (libGL does not reach EGL)";
        return nullptr;
    }
    return gl;
}

WaylandGl::~WaylandGl() {
    if (display_ == nullptr) return;
    EGLDisplay display = static_cast<EGLDisplay>(display_);
    // EGL puts off destroying a context that is still current, so it is released first.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_ != nullptr) eglDestroyContext(display, static_cast<EGLContext>(context_));
    // This display belongs to this Wayland connection alone: ended with it.
    eglTerminate(display);
    // Drops what EGL keeps for this thread, the API bound in Create included.
    eglReleaseThread();
}

void* WaylandGl::CreateSurface(wl_egl_window* window, std::string& error) {
    EGLDisplay display = static_cast<EGLDisplay>(display_);
    EGLSurface surface = EGL_NO_SURFACE;
    auto createPlatformWindowSurface = reinterpret_cast<PFNEGLCREATEPLATFORMWINDOWSURFACEEXTPROC>(
        eglGetProcAddress("eglCreatePlatformWindowSurfaceEXT"));
    if (createPlatformWindowSurface != nullptr)
        surface = createPlatformWindowSurface(display, static_cast<EGLConfig>(config_), window, nullptr);
    else
        surface = eglCreateWindowSurface(display, static_cast<EGLConfig>(config_),
                                         reinterpret_cast<EGLNativeWindowType>(window), nullptr);
    if (surface == EGL_NO_SURFACE) {
        error = EglFailure("eglCreateWindowSurface");
        return nullptr;
    }
    // The swap interval belongs to the surface current at the call.
    if (MakeCurrent(surface)) eglSwapInterval(display, 0);
    return surface;
}

void WaylandGl::DestroySurface(void* surface) {
    if (surface == nullptr) return;
    EGLDisplay display = static_cast<EGLDisplay>(display_);
    // EGL keeps a current surface alive until it is released. The caller may destroy the
    // wl_egl_window right after this call, so the surface has to be really gone by then.
    if (eglGetCurrentSurface(EGL_DRAW) == surface) MakeCurrent(nullptr);
    eglDestroySurface(display, static_cast<EGLSurface>(surface));
}

bool WaylandGl::MakeCurrent(void* surface) {
    SetTargetRowsTopFirst(0);  // window surfaces: GL's own rows
    EGLSurface s = surface ? static_cast<EGLSurface>(surface) : EGL_NO_SURFACE;
    return eglMakeCurrent(static_cast<EGLDisplay>(display_), s, s, static_cast<EGLContext>(context_)) == EGL_TRUE;
}

// EGL wants the surface current on this thread; WaylandSurface::BeginFrame sees to that.
bool WaylandGl::SwapBuffers(void* surface) {
    return eglSwapBuffers(static_cast<EGLDisplay>(display_), static_cast<EGLSurface>(surface)) == EGL_TRUE;
}

int WaylandGl::BackBufferAge(void* surface) const {
    if (!bufferAge_ || surface == nullptr) return 0;
    EGLint age = 0;
    // The age can be asked only while the surface is current. A failed query counts as unknown.
    if (!eglQuerySurface(static_cast<EGLDisplay>(display_), static_cast<EGLSurface>(surface), EGL_BUFFER_AGE_EXT,
                         &age))
        return 0;
    return age;
}

}  // namespace platform
