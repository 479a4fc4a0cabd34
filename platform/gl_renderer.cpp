/*
 * Searches the GL_RENDERER text for the names of Mesa's CPU rasterizers, matching case exactly.
 */
#include "platform/gl_renderer.h"

#include <GL/gl.h>

#include <cstring>

namespace platform {

bool SoftwareRenderer(const char* glRenderer) {
    return glRenderer != nullptr &&
           (std::strstr(glRenderer, "llvmpipe") != nullptr || std::strstr(glRenderer, "softpipe") != nullptr);
}

// When glGetString fails it returns null, and the answer is then false.
bool CurrentRendererIsSoftware() { return SoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER))); }

}  // namespace platform
