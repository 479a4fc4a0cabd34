// The cheapest GL program a screen saver can be: a window over the whole
// screen that is cleared (colour and depth) and swapped at a steady frame
// rate, and nothing drawn. The start-up and CPU benchmarks run it beside the
// saver, so that the driver's own cost at a size (llvmpipe's threads woken
// every frame, the copy of each frame to the X server) is seen apart from
// the saver's drawing.
//
// Usage: empty_gl [--depth BITS] [--delay USEC]
//   --depth  depth-buffer bits of the visual, exactly (default 16; 0: none)
//   --delay  microseconds between frames (default 16667: 60 a second)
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

namespace {

long ParseNumber(const char* text, const char* what) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 0) {
        std::fprintf(stderr, "empty_gl: %s \"%s\" is not a number\n", what, text);
        std::exit(2);
    }
    return value;
}

// A double-buffered RGB visual with exactly the depth bits asked for:
// glXChooseVisual would prefer the deepest buffer it has.
XVisualInfo* ChooseVisual(Display* display, int depthBits) {
    XVisualInfo pattern {};
    pattern.screen = DefaultScreen(display);
    int count = 0;
    XVisualInfo* visuals = XGetVisualInfo(display, VisualScreenMask, &pattern, &count);
    XVisualInfo* chosen = nullptr;
    for (int i = 0; i < count && chosen == nullptr; ++i) {
        int rgba = 0, doubleBuffer = 0, red = 0, depth = 0, stencil = 0, accum = 0, samples = 0;
        glXGetConfig(display, &visuals[i], GLX_RGBA, &rgba);
        glXGetConfig(display, &visuals[i], GLX_DOUBLEBUFFER, &doubleBuffer);
        glXGetConfig(display, &visuals[i], GLX_RED_SIZE, &red);
        glXGetConfig(display, &visuals[i], GLX_DEPTH_SIZE, &depth);
        glXGetConfig(display, &visuals[i], GLX_STENCIL_SIZE, &stencil);
        glXGetConfig(display, &visuals[i], GLX_ACCUM_RED_SIZE, &accum);
        glXGetConfig(display, &visuals[i], GLX_SAMPLES, &samples);
        if (rgba && doubleBuffer && red == 8 && depth == depthBits && stencil == 0 && accum == 0 && samples == 0) {
            chosen = static_cast<XVisualInfo*>(std::malloc(sizeof(XVisualInfo)));
            *chosen = visuals[i];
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

int main(int argc, char** argv) {
    int depthBits = 16;
    long delayUs = 16667;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--depth") == 0 && i + 1 < argc) {
            depthBits = static_cast<int>(ParseNumber(argv[++i], "depth"));
        } else if (std::strcmp(argv[i], "--delay") == 0 && i + 1 < argc) {
            delayUs = ParseNumber(argv[++i], "delay");
        } else {
            std::fprintf(stderr, "usage: empty_gl [--depth BITS] [--delay USEC]\n");
            return 2;
        }
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "empty_gl: cannot open the X display\n");
        return 1;
    }
    XVisualInfo* visual = ChooseVisual(display, depthBits);
    if (visual == nullptr) {
        std::fprintf(stderr, "empty_gl: no double-buffered RGB visual with a %d-bit depth buffer\n", depthBits);
        return 1;
    }
    const Window root = RootWindow(display, visual->screen);
    XWindowAttributes rootAttributes {};
    XGetWindowAttributes(display, root, &rootAttributes);
    XSetWindowAttributes attributes {};
    attributes.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
    attributes.override_redirect = True;  // covers the screen as the saver does, without a window manager
    attributes.background_pixel = 0;
    attributes.border_pixel = 0;
    const Window window = XCreateWindow(display, root, 0, 0, static_cast<unsigned>(rootAttributes.width),
                                        static_cast<unsigned>(rootAttributes.height), 0, visual->depth,
                                        InputOutput, visual->visual,
                                        CWColormap | CWOverrideRedirect | CWBackPixel | CWBorderPixel,
                                        &attributes);
    XMapRaised(display, window);
    GLXContext context = glXCreateContext(display, visual, nullptr, True);
    if (context == nullptr || !glXMakeCurrent(display, window, context)) {
        std::fprintf(stderr, "empty_gl: no GL context\n");
        return 1;
    }
    glViewport(0, 0, rootAttributes.width, rootAttributes.height);
    glClearColor(0, 0, 0, 0);
    if (depthBits > 0) glEnable(GL_DEPTH_TEST);

    // Frames are due at fixed steps from the start, as the saver's timer
    // paces them: a late frame does not push the later ones back, unless it
    // is later than a whole step.
    timespec due {};
    clock_gettime(CLOCK_MONOTONIC, &due);
    for (;;) {
        glClear(GL_COLOR_BUFFER_BIT | (depthBits > 0 ? GL_DEPTH_BUFFER_BIT : 0));
        glXSwapBuffers(display, window);
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
        }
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
