#pragma once

class Fl_Gl_Window;

namespace platform {

// Gives a GL window the pixel format both GL views ask for: RGBA with 8 bits
// a channel, double buffered, a depth buffer of at least 16 bits.
void UseSaverPixelFormat(Fl_Gl_Window& window);

// A rendering context made current on a shown window.
struct GLContext {
    Fl_Gl_Window* window = nullptr;
    void* context = nullptr;
};

GLContext CreateGLContext(Fl_Gl_Window& window);

// Releases the context: nothing is current afterwards.
void DestroyGLContext(GLContext& context);

}  // namespace platform
