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
 *                           every buffer swap (or image put, below);
 *   GL_PROBE_INTERVALS=FILE one line per frame after the first: the
 *                           microseconds since the frame before it was shown.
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
#include <time.h>
#include <unistd.h>

static int timelineFd = -1;
static int swapsFd = -1;
static int firstFrameFd = -1;
static int longestFrameFd = -1;
static int intervalsFd = -1;
static long longestSkip;
static long long periodNs;
static int firstSwapSeen;
static long long listsLastUs, texturesLastUs;
static long long loadedMonotonicUs;

/* Wall-clock microseconds, to line the timeline up with the shell's
 * $EPOCHREALTIME taken before the program started. */
static long long NowUs(void) {
    struct timeval now;
    gettimeofday(&now, NULL);
    return (long long)now.tv_sec * 1000000 + now.tv_usec;
}

/* Microseconds that never jump, for gaps between frames. */
static long long MonotonicUs(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000 + now.tv_nsec / 1000;
}

static int OpenFor(const char* variable, int flags) {
    const char* path = getenv(variable);
    return path ? open(path, O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0644) : -1;
}

/* The file holds one number, rewritten in place. */
static void PutNumber(int* fd, long long value) {
    if (*fd < 0) return;
    char text[32];
    int n = snprintf(text, sizeof text, "%lld\n", value);
    if (pwrite(*fd, text, (size_t)n, 0) < 0) *fd = -1;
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
    loadedMonotonicUs = MonotonicUs();
    /* Programs the measured one starts inherit LD_PRELOAD (the saver's
     * libraries start dbus-launch, for one); they must not truncate or add
     * to its records, so only the first process, or one it becomes by exec,
     * records anything. */
    char pid[24];
    snprintf(pid, sizeof pid, "%ld", (long)getpid());
    const char* owner = getenv("GL_PROBE_OWNER");
    if (owner && strcmp(owner, pid) != 0) return;
    setenv("GL_PROBE_OWNER", pid, 1);
    timelineFd = OpenFor("GL_PROBE_TIMELINE", O_APPEND);
    swapsFd = OpenFor("GL_PROBE_SWAPS", O_TRUNC);
    firstFrameFd = OpenFor("GL_PROBE_FIRST_FRAME", O_TRUNC);
    longestFrameFd = OpenFor("GL_PROBE_LONGEST_FRAME", O_TRUNC);
    intervalsFd = OpenFor("GL_PROBE_INTERVALS", O_TRUNC | O_APPEND);
    const char* skip = getenv("GL_PROBE_LONGEST_SKIP");
    longestSkip = skip ? atol(skip) : 0;
    const char* hz = getenv("GL_PROBE_PACE_HZ");
    periodNs = hz && atof(hz) > 0 ? (long long)(1e9 / atof(hz)) : 0;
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

/* Holds the program to GL_PROBE_PACE_HZ. A late frame moves the ticks on
 * instead of being made up with a burst of unslept frames, as a
 * timer-driven program behaves. */
static void Pace(void) {
    static struct timespec next;
    if (periodNs == 0) return;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (next.tv_sec == 0 && next.tv_nsec == 0) next = now;
    next.tv_nsec += periodNs;
    while (next.tv_nsec >= 1000000000) {
        next.tv_nsec -= 1000000000;
        ++next.tv_sec;
    }
    if (now.tv_sec > next.tv_sec || (now.tv_sec == next.tv_sec && now.tv_nsec >= next.tv_nsec)) {
        next = now;
        return;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, NULL);
}

static void FrameShown(void) {
    static long count;
    static long long lastUs, longestUs;
    const long long nowUs = MonotonicUs();
    ++count;
    if (!firstSwapSeen) {
        if (listsLastUs) WriteStep(listsLastUs, "lists-last");
        if (texturesLastUs) WriteStep(texturesLastUs, "textures-last");
        WriteStep(NowUs(), "first-swap");
        firstSwapSeen = 1;
        PutNumber(&firstFrameFd, nowUs - loadedMonotonicUs);
    } else if (count > longestSkip && nowUs - lastUs > longestUs) {
        longestUs = nowUs - lastUs;
        PutNumber(&longestFrameFd, longestUs);
    }
    if (firstSwapSeen && count > 1 && intervalsFd >= 0) {
        char line[32];
        int n = snprintf(line, sizeof line, "%lld\n", nowUs - lastUs);
        if (write(intervalsFd, line, (size_t)n) < 0) intervalsFd = -1;
    }
    lastUs = nowUs;
    PutNumber(&swapsFd, count);
    Pace();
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

/* A program that shows its frames by putting images into its window (the
 * saver on a software rasterizer reads each frame's changed rectangles back
 * and copies them in, then waits with XSync before the next frame writes its
 * image again): a frame is shown at the first put after a read-back that
 * follows an XSync (or the start). Puts of other images (a cursor's, say)
 * read nothing back and show no frame. */
static int syncedSincePut = 1;
static int readSinceSync;

static void ImagePut(void) {
    if (!syncedSincePut || !readSinceSync) return;
    syncedSincePut = 0;
    readSinceSync = 0;
    FrameShown();
}

void glReadPixels(int x, int y, int width, int height, unsigned format, unsigned type, void* pixels) {
    REAL(glReadPixels);
    if (syncedSincePut) readSinceSync = 1;
    real(x, y, width, height, format, type, pixels);
}

int XSync(void* display, int discard) {
    REAL(XSync);
    syncedSincePut = 1;
    return real(display, discard);
}

int XPutImage(void* display, unsigned long drawable, void* gc, void* image, int sx, int sy, int dx, int dy,
              unsigned width, unsigned height) {
    REAL(XPutImage);
    ImagePut();
    return real(display, drawable, gc, image, sx, sy, dx, dy, width, height);
}

int XShmPutImage(void* display, unsigned long drawable, void* gc, void* image, int sx, int sy, int dx, int dy,
                 unsigned width, unsigned height, int sendEvent) {
    REAL(XShmPutImage);
    ImagePut();
    return real(display, drawable, gc, image, sx, sy, dx, dy, width, height, sendEvent);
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

static int inSwap;

unsigned eglSwapBuffers(void* display, void* surface) {
    REAL(eglSwapBuffers);
    inSwap = 1;
    unsigned ok = real(display, surface);
    inSwap = 0;
    FrameShown();
    return ok;
}

/* --- Wayland: a program that attaches its own buffers (the saver on a
 * software rasterizer, in shared memory) shows a frame at each surface
 * commit with a buffer attached, outside eglSwapBuffers (whose own commit
 * is counted there). Requests reach this through libwayland-client's one
 * exported marshalling function. */
static int attachedSinceCommit;

void* wl_proxy_marshal_array_flags(void* proxy, unsigned opcode, const void* interface, unsigned version,
                                   unsigned flags, void* args) {
    REAL(wl_proxy_marshal_array_flags);
    static const char* (*className)(void*);
    if (!className) className = (const char* (*)(void*))Real("wl_proxy_get_class");
    if (!inSwap && strcmp(className(proxy), "wl_surface") == 0) {
        enum { kAttach = 1, kCommit = 6 };
        if (opcode == kAttach) attachedSinceCommit = 1;
        if (opcode == kCommit && attachedSinceCommit) {
            attachedSinceCommit = 0;
            FrameShown();
        }
    }
    return real(proxy, opcode, interface, version, flags, args);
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
