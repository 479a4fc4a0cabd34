/*
 * Sets an FLTK GL window's pixel format, and makes, hands out and deletes the window's rendering
 * context.
 */
#include "platform/gl_context.h"

#include <FL/Fl_Gl_Window.H>
#include <FL/gl.h>
#include <GL/glx.h>

namespace platform {

namespace {
const int kSaverAttributes[] = {GLX_RGBA,       GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8,
                                GLX_BLUE_SIZE, 8,                GLX_DEPTH_SIZE, 16, 0};
}

void UseSaverPixelFormat(Fl_Gl_Window& window) { window.mode(kSaverAttributes); }

GLContext CreateGLContext(Fl_Gl_Window& window) {
    window.make_current();
    return GLContext{&window, window.context()};
}

void DestroyGLContext(GLContext& context) {
    if (context.window && context.context) {
        // Unbound first, because GLX puts off destroying a context while it is still current.
        if (Display* display = glXGetCurrentDisplay()) glXMakeCurrent(display, None, nullptr);
        context.window->context(nullptr, 1);  // deletes the context FLTK made
    }
    // With both pointers null, a second call deletes nothing.
    context = GLContext{};
}

}  // namespace platform
