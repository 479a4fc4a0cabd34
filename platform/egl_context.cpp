/*
 * Brings up EGL step by step, from the platform display to the context, and takes it down again.
 * Create fills the object as it goes, so a step that fails returns null and the destructor undoes
 * what was reached. The owner then makes a surface from Config(), calls MakeCurrent with it and
 * after that CheckGl. At the end it calls Release before it destroys its surfaces, and drops this
 * object last, since destroying them still needs Display().
 */
#include "platform/egl_context.h"

#include <EGL/eglext.h>
#include <GL/gl.h>

namespace platform {

namespace {

EGLDisplay PlatformDisplay(EGLenum platform, void* nativeDisplay) {
    // The extension's entry point where libEGL has it (Mesa's does), else
    // EGL 1.5's own.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // The two entry points differ in the type of their attribute list; null means no attributes to
    // both.
    if (getPlatformDisplay != nullptr) return getPlatformDisplay(platform, nativeDisplay, nullptr);
    return eglGetPlatformDisplay(platform, nativeDisplay, nullptr);
}

}  // namespace

std::string EglContext::Failure(const std::string& what) const { return prefix_ + ": " + EglErrorText(what); }

std::unique_ptr<EglContext> EglContext::Create(const EglContextWanted& wanted, std::string& error) {
    std::unique_ptr<EglContext> gl(new EglContext());
    gl->prefix_ = wanted.failurePrefix;
    EGLDisplay display = PlatformDisplay(wanted.platform, wanted.nativeDisplay);
    if (display == EGL_NO_DISPLAY) {
        error = gl->Failure(std::string("eglGetPlatformDisplay(") + wanted.platformName + ")");
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        error = gl->Failure("eglInitialize");
        return nullptr;
    }
    // Stored only once initialised: the destructor takes EGL_NO_DISPLAY to mean that there is
    // nothing to undo.
    gl->display_ = display;
    gl->ownsDisplay_ = wanted.ownsDisplay;
    // eglCreateContext makes a context for the API bound on this thread, which is OpenGL ES unless
    // told otherwise.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = gl->Failure("eglBindAPI(OpenGL)");
        return nullptr;
    }
    for (const EglContextWanted::ConfigTry& wish : wanted.configs) {
        gl->config_ = PickSceneConfig(display, wish.surfaceType, wish.nativeVisual, gl->depthBits_, wish.alpha);
        if (gl->config_ != nullptr) break;
    }
    if (gl->config_ == nullptr) {
        error = wanted.noConfig;
        return nullptr;
    }
    // No attributes: desktop OpenGL of the compatibility profile.
    gl->context_ = eglCreateContext(display, gl->config_, EGL_NO_CONTEXT, nullptr);
    if (gl->context_ == EGL_NO_CONTEXT) {
        error = gl->Failure("eglCreateContext");
        return nullptr;
    }
    return gl;
}

EglContext::~EglContext() {
    if (display_ == EGL_NO_DISPLAY) return;
    // EGL puts off destroying a context that is still current, so it is let go first.
    if (eglGetCurrentContext() == context_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    if (ownsDisplay_) {
        eglTerminate(display_);
        eglReleaseThread();
    }
}

bool EglContext::HasExtension(const char* name) const {
    return HasEglExtension(eglQueryString(display_, EGL_EXTENSIONS), name);
}

bool EglContext::IsCurrent(EGLSurface surface) const {
    // Comparing the draw surface is enough, since MakeCurrent sets the same one for drawing and
    // reading.
    return eglGetCurrentContext() == context_ && eglGetCurrentSurface(EGL_DRAW) == surface;
}

void EglContext::Release() { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT); }

bool EglContext::MakeCurrent(EGLSurface surface) {
    return eglMakeCurrent(display_, surface, surface, context_) == EGL_TRUE;
}

bool EglContext::CheckGl(std::string& error) const {
    if (glGetString(GL_VERSION) != nullptr) return true;
    error = prefix_ + ": the context gives no GL version (libGL does not reach EGL)";
    return false;
}

}  // namespace platform
