#pragma once

#include <string>

#include <EGL/egl.h>

namespace platform {

// What every EGL context of the saver shares, on any EGL platform (the X
// window, the offscreen recorder): one frame buffer configuration rule and
// one way of naming a failure.

// Whether a space-separated EGL extension list names the extension.
bool HasEglExtension(const char* list, const char* name);

// "<what> failed (EGL error 0x....)" with EGL's last error.
std::string EglErrorText(const std::string& what);

// The scene's configuration among those that draw to `surfaceType`
// (EGL_PBUFFER_BIT, EGL_WINDOW_BIT) with desktop OpenGL: exactly 8 bits a
// colour channel, single-sampled, a depth buffer of 16 bits or more; among
// those no alpha first, then the deepest depth buffer. The deepest is what
// the GLX window got for its "16 or more" on the same Mesa (32 bits under
// Xvfb), and what recorded frames were checked against: 24 and 32 bits
// differ by one pixel in one of 2895 frames recorded, 16 bits in nearly
// every frame (by 2 to 80 pixels where surfaces meet). `nativeVisual` other
// than 0 keeps only the configurations drawing to windows of that X visual.
// null when there is none; depthBits then stays as it was.
//
// `alpha` kEightBits asks for an 8-bit alpha channel instead: the scene
// never reads the destination's alpha, so its colours are the same, and a
// buffer of 4 whole bytes a pixel is read back by plain copies.
enum class ConfigAlpha { kNone, kEightBits };
EGLConfig PickSceneConfig(EGLDisplay display, EGLint surfaceType, EGLint nativeVisual, int& depthBits,
                          ConfigAlpha alpha = ConfigAlpha::kNone);

}  // namespace platform
