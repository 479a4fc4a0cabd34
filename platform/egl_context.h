#pragma once

#include <memory>
#include <string>
#include <vector>

#include <EGL/egl.h>

#include "platform/egl_config.h"

namespace platform {

// What a GL context of the saver asks EGL for: the platform and its native
// display, the configurations to try in order (the scene's rule,
// platform/egl_config.h), and how its failures are named.
struct EglContextWanted {
    EGLenum platform = 0;         // EGL_PLATFORM_X11_KHR, EGL_PLATFORM_SURFACELESS_MESA, ...
    void* nativeDisplay = nullptr;  // the X or Wayland display; EGL_DEFAULT_DISPLAY for none
    const char* platformName = "";  // as failures name it: "X11", "surfaceless", "Wayland"
    // Every failure line starts so: "OpenGL through EGL", "offscreen OpenGL".
    const char* failurePrefix = "OpenGL";
    struct ConfigTry {
        EGLint surfaceType = EGL_WINDOW_BIT;
        EGLint nativeVisual = 0;
        ConfigAlpha alpha = ConfigAlpha::kNone;
    };
    std::vector<ConfigTry> configs;
    std::string noConfig;  // the line when none of them is offered
    // The display belongs to this context alone (a Wayland connection of
    // its own): terminated with it. Else it is left initialised, since EGL
    // shares one display per native display and another context may live on it.
    bool ownsDisplay = false;
};

// The one EGL bring-up of every context the saver draws with (the X
// window's, the offscreen recorder's and the software window's, Wayland's):
// the platform display, EGL initialised, desktop OpenGL bound, the scene's
// configuration, and a context of the compatibility profile (the scene's
// immediate mode, display lists and GLU need it). Its surfaces are the
// owner's.
class EglContext {
public:
    // Null with one line in `error` when EGL refuses a step.
    static std::unique_ptr<EglContext> Create(const EglContextWanted& wanted, std::string& error);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    EGLDisplay Display() const { return display_; }
    EGLConfig Config() const { return config_; }
    int DepthBits() const { return depthBits_; }
    // Whether the display offers the extension.
    bool HasExtension(const char* name) const;

    // The context current on `surface` (EGL_NO_SURFACE: none, where the
    // display allows it).
    bool MakeCurrent(EGLSurface surface);
    bool IsCurrent(EGLSurface surface) const;
    // No context current on this thread: before the owner destroys its
    // surfaces.
    void Release();
    // Once current: false with one line when the context gives no GL (libGL
    // that does not reach EGL).
    bool CheckGl(std::string& error) const;

    // "<prefix>: <what> failed (EGL error 0x....)".
    std::string Failure(const std::string& what) const;

private:
    EglContext() = default;

    std::string prefix_;
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLConfig config_ = nullptr;
    EGLContext context_ = EGL_NO_CONTEXT;
    int depthBits_ = 0;
    bool ownsDisplay_ = false;
};

}  // namespace platform
