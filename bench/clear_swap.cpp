// The floor of the benchmarks, the cheapest GL program a screen saver can
// be: a window that is cleared (colour and depth) and swapped each frame,
// and nothing drawn. The benchmarks run it beside the saver, so that the
// driver's own cost at a size (llvmpipe's threads woken every frame, the
// copy of each frame to the X server) is seen apart from the saver's
// drawing.
//
// Usage: clear_swap [--size WxH] [--depth BITS] [--delay USEC] [--egl]
//   --size   the window's size at the top-left corner (default: the whole
//            screen, override-redirect as the saver's full-screen window)
//   --depth  depth-buffer bits of the visual, exactly (0: none; default: the
//            deepest the visual list offers, as the saver's window gets)
//   --egl    draw through EGL as the saver does (the default visual, the
//            scene's configuration rule: 8-8-8, no alpha, the deepest depth,
//            and swaps that keep the back buffer where the configuration
//            allows) instead of GLX; Mesa's software path shows EGL frames
//            through the X connection, where GLX hands them over in shared
//            memory, so the two floors differ in the X server's share
//   --delay  microseconds between frames (default 16667: 60 a second; 0:
//            as fast as it can, for the probe's GL_PROBE_PACE_HZ to hold it
//            to a rate as it holds the peers)
// It runs until it is killed.
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "platform/egl_window.h"

namespace {

long ParseNumber(const char* text, const char* what) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 0) {
        std::fprintf(stderr, "clear_swap: %s \"%s\" is not a number\n", what, text);
        std::exit(2);
    }
    return value;
}

// A double-buffered RGB visual with exactly the depth bits asked for, or
// with the deepest depth buffer when depthBits is negative: glXChooseVisual
// would always prefer the deepest.
XVisualInfo* ChooseVisual(Display* display, int depthBits) {
    XVisualInfo pattern {};
    pattern.screen = DefaultScreen(display);
    int count = 0;
    XVisualInfo* visuals = XGetVisualInfo(display, VisualScreenMask, &pattern, &count);
    XVisualInfo* chosen = nullptr;
    int chosenDepth = -1;
    for (int i = 0; i < count; ++i) {
        int rgba = 0, doubleBuffer = 0, red = 0, depth = 0, stencil = 0, accum = 0, samples = 0;
        glXGetConfig(display, &visuals[i], GLX_RGBA, &rgba);
        glXGetConfig(display, &visuals[i], GLX_DOUBLEBUFFER, &doubleBuffer);
        glXGetConfig(display, &visuals[i], GLX_RED_SIZE, &red);
        glXGetConfig(display, &visuals[i], GLX_DEPTH_SIZE, &depth);
        glXGetConfig(display, &visuals[i], GLX_STENCIL_SIZE, &stencil);
        glXGetConfig(display, &visuals[i], GLX_ACCUM_RED_SIZE, &accum);
        glXGetConfig(display, &visuals[i], GLX_SAMPLES, &samples);
        const bool plain = rgba && doubleBuffer && red == 8 && stencil == 0 && accum == 0 && samples == 0;
        const bool wanted = depthBits < 0 ? depth > chosenDepth : depth == depthBits && chosen == nullptr;
        if (plain && wanted) {
            if (chosen == nullptr) chosen = static_cast<XVisualInfo*>(std::malloc(sizeof(XVisualInfo)));
            *chosen = visuals[i];
            chosenDepth = depth;
        }
    }
    XFree(visuals);
    return chosen;
}

void SleepUntil(const timespec& due) {
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR) {
    }
}

}  // namespace

// "WxH" with both at least 1.
bool ParseSize(const char* text, int* width, int* height) {
    char* end = nullptr;
    errno = 0;
    const long w = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != 'x' || w < 1 || w > 16384) return false;
    const char* rest = end + 1;
    const long h = std::strtol(rest, &end, 10);
    if (errno != 0 || end == rest || *end != '\0' || h < 1 || h > 16384) return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

int main(int argc, char** argv) {
    int depthBits = -1;
    long delayUs = 16667;
    int width = 0, height = 0;  // 0: the whole screen
    bool egl = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            if (!ParseSize(argv[++i], &width, &height)) {
                std::fprintf(stderr, "clear_swap: size \"%s\" is not WxH\n", argv[i]);
                return 2;
            }
        } else if (std::strcmp(argv[i], "--depth") == 0 && i + 1 < argc) {
            depthBits = static_cast<int>(ParseNumber(argv[++i], "depth"));
        } else if (std::strcmp(argv[i], "--delay") == 0 && i + 1 < argc) {
            delayUs = ParseNumber(argv[++i], "delay");
        } else if (std::strcmp(argv[i], "--egl") == 0) {
            egl = true;
        } else {
            std::fprintf(stderr, "usage: clear_swap [--size WxH] [--depth BITS] [--delay USEC] [--egl]\n");
            return 2;
        }
    }
    if (egl && depthBits >= 0) {
        std::fprintf(stderr, "clear_swap: --depth is for GLX; with --egl the deepest depth buffer is taken\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "clear_swap: cannot open the X display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    XWindowAttributes rootAttributes {};
    XGetWindowAttributes(display, root, &rootAttributes);
    const bool wholeScreen = width == 0;
    if (wholeScreen) {
        width = rootAttributes.width;
        height = rootAttributes.height;
    }
    XVisualInfo defaultVisual {};
    XVisualInfo* visual = &defaultVisual;
    if (egl) {
        // The default visual, as the saver's window takes.
        defaultVisual.visual = DefaultVisual(display, screen);
        defaultVisual.visualid = XVisualIDFromVisual(defaultVisual.visual);
        defaultVisual.depth = DefaultDepth(display, screen);
        defaultVisual.screen = screen;
    } else {
        visual = ChooseVisual(display, depthBits);
        if (visual == nullptr) {
            if (depthBits < 0) {
                std::fprintf(stderr, "clear_swap: no double-buffered RGB visual\n");
            } else {
                std::fprintf(stderr, "clear_swap: no double-buffered RGB visual with a %d-bit depth buffer\n",
                             depthBits);
            }
            return 1;
        }
    }
    XSetWindowAttributes attributes {};
    attributes.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
    // The whole screen is covered as the saver covers it without a window
    // manager; a window of a given size is an ordinary one, as the peers' are.
    attributes.override_redirect = wholeScreen ? True : False;
    attributes.background_pixel = 0;
    attributes.border_pixel = 0;
    const Window window = XCreateWindow(display, root, 0, 0, static_cast<unsigned>(width),
                                        static_cast<unsigned>(height), 0, visual->depth, InputOutput,
                                        visual->visual, CWColormap | CWOverrideRedirect | CWBackPixel | CWBorderPixel,
                                        &attributes);
    XMapRaised(display, window);

    int depthBuffer = 0;
    // The saver's own EGL window (its configuration, its preserved swaps),
    // with llvmpipe left at its default threads as the peers have it.
    std::unique_ptr<platform::EglWindow> eglWindow;
    if (egl) {
        std::string error;
        eglWindow = platform::EglWindow::Create(display, window, platform::DrawingSize{}, error);
        if (!eglWindow) {
            std::fprintf(stderr, "clear_swap: %s\n", error.c_str());
            return 1;
        }
        depthBuffer = eglWindow->DepthBits();
    } else {
        glXGetConfig(display, visual, GLX_DEPTH_SIZE, &depthBuffer);
        GLXContext context = glXCreateContext(display, visual, nullptr, True);
        if (context == nullptr || !glXMakeCurrent(display, window, context)) {
            std::fprintf(stderr, "clear_swap: no GL context\n");
            return 1;
        }
    }
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 0);
    if (depthBuffer > 0) glEnable(GL_DEPTH_TEST);
    const GLbitfield clearBits = GL_COLOR_BUFFER_BIT | (depthBuffer > 0 ? GL_DEPTH_BUFFER_BIT : 0);

    // Frames are due at fixed steps from the start, as the saver's timer
    // paces them: a late frame does not push the later ones back, unless it
    // is later than a whole step.
    timespec due {};
    clock_gettime(CLOCK_MONOTONIC, &due);
    for (;;) {
        glClear(clearBits);
        if (egl) {
            eglWindow->SwapBuffers();
        } else {
            glXSwapBuffers(display, window);
        }
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
        }
        if (delayUs == 0) continue;
        due.tv_nsec += delayUs * 1000;
        while (due.tv_nsec >= 1000000000L) {
            due.tv_nsec -= 1000000000L;
            ++due.tv_sec;
        }
        timespec now {};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const double lateUs = (now.tv_sec - due.tv_sec) * 1e6 + (now.tv_nsec - due.tv_nsec) / 1e3;
        if (lateUs > static_cast<double>(delayUs)) due = now;  // too late to catch up: start anew
        SleepUntil(due);
    }
}
