/*
 * Holds the EGL helpers that the window and the offscreen context share: a whole-word search in
 * extension lists, an error text, and the choice of a frame buffer configuration. The choice lets
 * EGL filter roughly, then checks and scores each candidate itself.
 */
#include "platform/egl_config.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {

bool HasEglExtension(const char* list, const char* name) {
    if (list == nullptr) return false;
    const std::size_t length = std::strlen(name);
    // A hit counts only as a whole word, because one extension's name can be the beginning of
    // another's. After a partial hit the search goes on behind it.
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += length) {
        const bool startOk = p == list || p[-1] == ' ';
        const bool endOk = p[length] == ' ' || p[length] == '\0';
        if (startOk && endOk) return true;
    }
    return false;
}

// eglGetError also resets the error, so this has to run before any other EGL call that follows the
// failure.
std::string EglErrorText(const std::string& what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return what + " failed (EGL error " + code + ")";
}

EGLConfig PickSceneConfig(EGLDisplay display, EGLint surfaceType, EGLint nativeVisual, int& depthBits,
                          ConfigAlpha alpha) {
    const EGLint wanted[] = {EGL_SURFACE_TYPE, surfaceType,
                             EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                             EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
                             EGL_DEPTH_SIZE, 16,
                             EGL_NONE};
    // The first call only counts the matches, so that the vector can be sized for the second.
    EGLint count = 0;
    if (!eglChooseConfig(display, wanted, nullptr, 0, &count) || count <= 0) return nullptr;
    std::vector<EGLConfig> configs(static_cast<std::size_t>(count));
    eglChooseConfig(display, wanted, configs.data(), count, &count);

    EGLConfig best = nullptr;
    int bestScore = -1;
    for (EGLint i = 0; i < count; ++i) {
        EGLint r = 0, g = 0, b = 0, a = 0, depth = 0, samples = 0, visual = 0;
        eglGetConfigAttrib(display, configs[i], EGL_RED_SIZE, &r);
        eglGetConfigAttrib(display, configs[i], EGL_GREEN_SIZE, &g);
        eglGetConfigAttrib(display, configs[i], EGL_BLUE_SIZE, &b);
        eglGetConfigAttrib(display, configs[i], EGL_ALPHA_SIZE, &a);
        eglGetConfigAttrib(display, configs[i], EGL_DEPTH_SIZE, &depth);
        eglGetConfigAttrib(display, configs[i], EGL_SAMPLES, &samples);
        eglGetConfigAttrib(display, configs[i], EGL_NATIVE_VISUAL_ID, &visual);
        // EGL takes the colour and depth sizes as minimums, so a 10-bit channel can come back too
        // and is dropped here.
        if (r != 8 || g != 8 || b != 8 || depth < 16 || samples > 1) continue;
        if (nativeVisual != 0 && visual != nativeVisual) continue;
        if (alpha == ConfigAlpha::kEightBits && a != 8) continue;
        // The 1000 lets a missing alpha outweigh depth: no alpha with 24 bits scores 1024, 8-bit
        // alpha with 32 bits scores 32. On equal scores the earlier configuration stays.
        const int score = (a == 0 ? 1000 : 0) + depth;
        if (score > bestScore) {
            bestScore = score;
            best = configs[i];
            depthBits = depth;
        }
    }
    return best;
}

}  // namespace platform
