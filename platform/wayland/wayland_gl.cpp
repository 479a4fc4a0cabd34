#include "platform/wayland/wayland_gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {

namespace {

bool HasExtension(const char* list, const char* name) {
    if (list == nullptr) return false;
    const std::size_t length = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += length) {
        if ((p == list || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0')) return true;
    }
    return false;
}

std::string EglFailure(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string("OpenGL on Wayland: ") + what + " failed (EGL error " + code + ")";
}

// RGB 8-8-8 window configurations with a depth buffer of 16 bits or more;
// no alpha first, then the deepest depth.
EGLConfig PickConfig(EGLDisplay display, int& depthBits) {
    const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_WINDOW_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                             EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_DEPTH_SIZE, 16,
                             EGL_NONE};
    EGLint count = 0;
    if (!eglChooseConfig(display, wanted, nullptr, 0, &count) || count <= 0) return nullptr;
    std::vector<EGLConfig> configs(static_cast<std::size_t>(count));
    eglChooseConfig(display, wanted, configs.data(), count, &count);
    EGLConfig best = nullptr;
    int bestScore = -1;
    for (EGLint i = 0; i < count; ++i) {
        EGLint r = 0, g = 0, b = 0, a = 0, depth = 0;
        eglGetConfigAttrib(display, configs[i], EGL_RED_SIZE, &r);
        eglGetConfigAttrib(display, configs[i], EGL_GREEN_SIZE, &g);
        eglGetConfigAttrib(display, configs[i], EGL_BLUE_SIZE, &b);
        eglGetConfigAttrib(display, configs[i], EGL_ALPHA_SIZE, &a);
        eglGetConfigAttrib(display, configs[i], EGL_DEPTH_SIZE, &depth);
        if (r != 8 || g != 8 || b != 8 || depth < 16) continue;
        const int score = (a == 0 ? 1000 : 0) + depth;
        if (score > bestScore) {
            bestScore = score;
            best = configs[i];
            depthBits = depth;
        }
    }
    return best;
}

}  // namespace

std::unique_ptr<WaylandGl> WaylandGl::Create(wl_display* wlDisplay, std::string& error) {
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExtensions, "EGL_KHR_platform_wayland") &&
        !HasExtension(clientExtensions, "EGL_EXT_platform_wayland")) {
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
    gl->display_ = display;
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = EglFailure("eglBindAPI(OpenGL)");
        return nullptr;
    }
    if (!HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        error = "OpenGL on Wayland: EGL cannot make a context current without a surface";
        return nullptr;
    }
    EGLConfig config = PickConfig(display, gl->depthBits_);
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
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_ != nullptr) eglDestroyContext(display, static_cast<EGLContext>(context_));
    // This display belongs to this Wayland connection alone: ended with it.
    eglTerminate(display);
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
    if (eglGetCurrentSurface(EGL_DRAW) == surface) MakeCurrent(nullptr);
    eglDestroySurface(display, static_cast<EGLSurface>(surface));
}

bool WaylandGl::MakeCurrent(void* surface) {
    EGLSurface s = surface ? static_cast<EGLSurface>(surface) : EGL_NO_SURFACE;
    return eglMakeCurrent(static_cast<EGLDisplay>(display_), s, s, static_cast<EGLContext>(context_)) == EGL_TRUE;
}

bool WaylandGl::SwapBuffers(void* surface) {
    return eglSwapBuffers(static_cast<EGLDisplay>(display_), static_cast<EGLSurface>(surface)) == EGL_TRUE;
}

}  // namespace platform
