#include "platform/egl_offscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <cstdio>
#include <cstring>

namespace platform {

namespace {

bool HasExtension(const char* list, const char* name) {
    if (list == nullptr) return false;
    const std::size_t length = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += length) {
        const bool startOk = p == list || p[-1] == ' ';
        const bool endOk = p[length] == ' ' || p[length] == '\0';
        if (startOk && endOk) return true;
    }
    return false;
}

std::string EglErrorText(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string("offscreen OpenGL: ") + what + " failed (EGL error " + code + ")";
}

// Exactly 8 bits per colour channel; among those, no alpha and then the
// deepest depth buffer are preferred, any depth of 16 or more is accepted.
// The deepest is what the saver's window gets for its "16 or more" on the same
// Mesa (32 bits under Xvfb), so that a recording shows what the window shows:
// 24 and 32 bits differ by one pixel in one of 2895 frames recorded, 16 bits
// in nearly every frame (by 2 to 80 pixels where surfaces meet).
EGLConfig PickConfig(EGLDisplay display, int& depthBits) {
    const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                             EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                             EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
                             EGL_DEPTH_SIZE, 16,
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

std::unique_ptr<OffscreenGl> OffscreenGl::Create(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "offscreen OpenGL: size " + std::to_string(width) + "x" +
                std::to_string(height) + " is not a picture size";
        return nullptr;
    }
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        error = "offscreen OpenGL: EGL has no surfaceless platform (Mesa's libEGL is needed)";
        return nullptr;
    }
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        error = "offscreen OpenGL: eglGetPlatformDisplayEXT is missing";
        return nullptr;
    }

    std::unique_ptr<OffscreenGl> gl(new OffscreenGl());
    gl->width_ = width;
    gl->height_ = height;

    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        error = EglErrorText("eglGetPlatformDisplayEXT");
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        error = EglErrorText("eglInitialize");
        return nullptr;
    }
    gl->display_ = display;
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = EglErrorText("eglBindAPI(OpenGL)");
        return nullptr;
    }
    EGLConfig config = PickConfig(display, gl->depthBits_);
    if (config == nullptr) {
        error = "offscreen OpenGL: no RGB 8-8-8 pbuffer configuration with a depth buffer";
        return nullptr;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (surface == EGL_NO_SURFACE) {
        error = EglErrorText("eglCreatePbufferSurface");
        return nullptr;
    }
    gl->surface_ = surface;
    // No attributes: a desktop OpenGL context of the compatibility profile.
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    if (context == EGL_NO_CONTEXT) {
        error = EglErrorText("eglCreateContext");
        return nullptr;
    }
    gl->context_ = context;
    if (!gl->MakeCurrent()) {
        error = EglErrorText("eglMakeCurrent");
        return nullptr;
    }
    if (glGetString(GL_VERSION) == nullptr) {
        error = "offscreen OpenGL: the context gives no GL version (libGL does not reach EGL)";
        return nullptr;
    }
    glViewport(0, 0, width, height);
    return gl;
}

OffscreenGl::~OffscreenGl() {
    if (display_ == nullptr) return;
    EGLDisplay display = static_cast<EGLDisplay>(display_);
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_ != nullptr) eglDestroyContext(display, static_cast<EGLContext>(context_));
    if (surface_ != nullptr) eglDestroySurface(display, static_cast<EGLSurface>(surface_));
    // The display is left initialised: EGL displays are shared per process, and
    // terminating it would pull the rug from under another live context.
}

bool OffscreenGl::MakeCurrent() {
    return eglMakeCurrent(static_cast<EGLDisplay>(display_), static_cast<EGLSurface>(surface_),
                          static_cast<EGLSurface>(surface_),
                          static_cast<EGLContext>(context_)) == EGL_TRUE;
}

void OffscreenGl::ReadRgbBottomFirst(std::vector<std::uint8_t>& rgb) const {
    rgb.resize(static_cast<std::size_t>(width_) * 3 * static_cast<std::size_t>(height_));
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
}

void OffscreenGl::ReadRgb(std::vector<std::uint8_t>& rgb) const {
    const std::size_t row = static_cast<std::size_t>(width_) * 3;
    std::vector<std::uint8_t> bottomUp;
    ReadRgbBottomFirst(bottomUp);
    rgb.resize(bottomUp.size());
    for (int y = 0; y < height_; ++y) {
        std::memcpy(rgb.data() + row * static_cast<std::size_t>(y),
                    bottomUp.data() + row * static_cast<std::size_t>(height_ - 1 - y), row);
    }
}

}  // namespace platform
