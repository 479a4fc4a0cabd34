/* A preload library for the start-up and frame-rate benchmarks: loaded into
 * any GL program (LD_PRELOAD), it notes when the program reaches each step
 * of its start-up, and counts the frames it shows, without changing the
 * program. Every program is measured the same way: the saver, the empty
 * clear-and-swap program and the peers, whether they draw through GLX (as
 * FLTK and glxgears do) or EGL (as XScreenSaver 6 does).
 *
 *   GL_PROBE_TIMELINE=FILE  one line per step, "<microseconds since the
 *                           epoch> <step>", up to the first frame shown;
 *   GL_PROBE_SWAPS=FILE     the number of frames shown so far, rewritten at
 *                           every buffer swap.
 *
 * Steps: probe-loaded (the program's libraries are loaded, main is next),
 * x-connection, driver-load-begin/-end (Mesa's DRI driver: from the first
 * place tried to the library loaded), egl-initialized, visual (GLX visual
 * or EGL configuration chosen), context, make-current, window-mapped,
 * lists-first/-last (display lists compiled), textures-first/-last (texture
 * images given), first-swap. "-last" steps are the last ones before the
 * first swap.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/time.h>
#include <unistd.h>

static int timelineFd = -1;
static int swapsFd = -1;
static int firstSwapSeen;
static long long listsLastUs, texturesLastUs;

static long long NowUs(void) {
    struct timeval now;
    gettimeofday(&now, NULL);
    return (long long)now.tv_sec * 1000000 + now.tv_usec;
}

static void WriteStep(long long us, const char* step) {
    if (timelineFd < 0 || firstSwapSeen) return;
    char line[96];
    int n = snprintf(line, sizeof line, "%lld %s\n", us, step);
    if (write(timelineFd, line, (size_t)n) < 0) timelineFd = -1;
}

/* Each step once: the first time it is reached. */
#define ONCE(step)                             \
    do {                                       \
        static int seen;                       \
        if (!seen) {                           \
            seen = 1;                          \
            WriteStep(NowUs(), step);          \
        }                                      \
    } while (0)

__attribute__((constructor)) static void ProbeLoaded(void) {
    const char* timeline = getenv("GL_PROBE_TIMELINE");
    const char* swaps = getenv("GL_PROBE_SWAPS");
    if (timeline) timelineFd = open(timeline, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (swaps) swapsFd = open(swaps, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    WriteStep(NowUs(), "probe-loaded");
}

static void* Real(const char* name) {
    void* function = dlsym(RTLD_NEXT, name);
    if (!function) {
        fprintf(stderr, "gl_probe: %s not found\n", name);
        abort();
    }
    return function;
}

/* The next definition of the function this one stands in for. */
#define REAL(name)                \
    static __typeof__(&name) real; \
    if (!real) real = (__typeof__(&name))Real(#name)

static void FrameShown(void) {
    static long count;
    ++count;
    if (!firstSwapSeen) {
        long long now = NowUs();
        if (listsLastUs) WriteStep(listsLastUs, "lists-last");
        if (texturesLastUs) WriteStep(texturesLastUs, "textures-last");
        WriteStep(now, "first-swap");
        firstSwapSeen = 1;
    }
    if (swapsFd >= 0) {
        char text[32];
        int n = snprintf(text, sizeof text, "%ld\n", count);
        if (pwrite(swapsFd, text, (size_t)n, 0) < 0) swapsFd = -1;
    }
}

/* --- X --- */
void* XOpenDisplay(const char* name) {
    REAL(XOpenDisplay);
    void* display = real(name);
    ONCE("x-connection");
    return display;
}

static void WindowMapped(void) { ONCE("window-mapped"); }

int XMapWindow(void* display, unsigned long window) {
    REAL(XMapWindow);
    int result = real(display, window);
    WindowMapped();
    return result;
}

int XMapRaised(void* display, unsigned long window) {
    REAL(XMapRaised);
    int result = real(display, window);
    WindowMapped();
    return result;
}

/* --- the driver --- */
void* dlopen(const char* file, int mode) {
    REAL(dlopen);
    const int isDriver = file && strstr(file, "_dri.so");
    if (isDriver) ONCE("driver-load-begin");
    void* handle = real(file, mode);
    if (isDriver && handle) ONCE("driver-load-end");
    return handle;
}

/* --- GLX --- */
void* glXChooseVisual(void* display, int screen, int* attributes) {
    REAL(glXChooseVisual);
    void* visual = real(display, screen, attributes);
    ONCE("visual");
    return visual;
}

void* glXChooseFBConfig(void* display, int screen, const int* attributes, int* count) {
    REAL(glXChooseFBConfig);
    void* configs = real(display, screen, attributes, count);
    ONCE("visual");
    return configs;
}

void* glXCreateContext(void* display, void* visual, void* share, int direct) {
    REAL(glXCreateContext);
    void* context = real(display, visual, share, direct);
    ONCE("context");
    return context;
}

void* glXCreateNewContext(void* display, void* config, int type, void* share, int direct) {
    REAL(glXCreateNewContext);
    void* context = real(display, config, type, share, direct);
    ONCE("context");
    return context;
}

int glXMakeCurrent(void* display, unsigned long drawable, void* context) {
    REAL(glXMakeCurrent);
    int ok = real(display, drawable, context);
    if (context) ONCE("make-current");
    return ok;
}

int glXMakeContextCurrent(void* display, unsigned long draw, unsigned long read, void* context) {
    REAL(glXMakeContextCurrent);
    int ok = real(display, draw, read, context);
    if (context) ONCE("make-current");
    return ok;
}

void glXSwapBuffers(void* display, unsigned long drawable) {
    REAL(glXSwapBuffers);
    real(display, drawable);
    FrameShown();
}

/* --- EGL --- */
unsigned eglInitialize(void* display, int* major, int* minor) {
    REAL(eglInitialize);
    unsigned ok = real(display, major, minor);
    ONCE("egl-initialized");
    return ok;
}

unsigned eglChooseConfig(void* display, const int* attributes, void** configs, int size, int* count) {
    REAL(eglChooseConfig);
    unsigned ok = real(display, attributes, configs, size, count);
    if (configs) ONCE("visual");
    return ok;
}

void* eglCreateContext(void* display, void* config, void* share, const int* attributes) {
    REAL(eglCreateContext);
    void* context = real(display, config, share, attributes);
    ONCE("context");
    return context;
}

unsigned eglMakeCurrent(void* display, void* draw, void* read, void* context) {
    REAL(eglMakeCurrent);
    unsigned ok = real(display, draw, read, context);
    if (context) ONCE("make-current");
    return ok;
}

unsigned eglSwapBuffers(void* display, void* surface) {
    REAL(eglSwapBuffers);
    unsigned ok = real(display, surface);
    FrameShown();
    return ok;
}

/* --- what the program builds before its first frame --- */
void glNewList(unsigned list, unsigned mode) {
    REAL(glNewList);
    ONCE("lists-first");
    real(list, mode);
}

void glEndList(void) {
    REAL(glEndList);
    real();
    if (!firstSwapSeen) listsLastUs = NowUs();
}

void glTexImage2D(unsigned target, int level, int internalFormat, int width, int height, int border,
                  unsigned format, unsigned type, const void* pixels) {
    REAL(glTexImage2D);
    ONCE("textures-first");
    real(target, level, internalFormat, width, height, border, format, type, pixels);
    if (!firstSwapSeen) texturesLastUs = NowUs();
}
