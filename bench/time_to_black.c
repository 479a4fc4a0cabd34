/* Time to black: how soon a program covers the desktop once started, as a
 * person at the screen sees it. Paints the root window a colour nothing
 * draws (magenta), starts the program, and reads rows of the root's pixels
 * with XGetImage (which under Xvfb include the windows on the root) until
 * no pixel read shows the colour; then stops the program with SIGTERM.
 * With GL_PROBE_TIMELINE naming a file, the program's first buffer swap (seen
 * by bench/gl_probe.so, preloaded by the caller) is reported from the same
 * start.
 *
 *   time_to_black [--runs N] [--rows N] PROGRAM ARGS...
 *
 * One line per start, "black <ms> first-frame <ms>" (milliseconds from the
 * start of the process; "-" when not seen within 5 s), then the medians.
 * The rows are spread over the screen's height, every pixel of each read.
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static const unsigned long kDesktop = 0xff00ff;  /* in a 24-bit TrueColor pixel */
static const double kGiveUpMs = 5000;

static long long NowUs(void) {
    struct timeval now;
    gettimeofday(&now, NULL);
    return (long long)now.tv_sec * 1000000 + now.tv_usec;
}

static void Nap(long microseconds) {
    struct timespec t = {0, microseconds * 1000};
    nanosleep(&t, NULL);
}

/* How many pixels of the rows read still show the desktop's colour. */
static long DesktopPixels(Display* display, Window root, int width, int height, int rows) {
    long count = 0;
    for (int i = 0; i < rows; ++i) {
        const int y = (int)((i + 0.5) * height / rows);
        XImage* image = XGetImage(display, root, 0, y, (unsigned)width, 1, AllPlanes, ZPixmap);
        if (!image) return -1;
        for (int x = 0; x < width; ++x)
            if ((XGetPixel(image, x, 0) & 0xffffff) == kDesktop) ++count;
        XDestroyImage(image);
    }
    return count;
}

static void PaintDesktop(Display* display, Window root) {
    XSetWindowBackground(display, root, kDesktop);
    XClearWindow(display, root);
    XSync(display, False);
}

/* The program's first swap from its timeline, in microseconds since the
 * epoch; 0 when it has none. */
static long long FirstSwap(const char* timeline) {
    FILE* file = timeline ? fopen(timeline, "r") : NULL;
    if (!file) return 0;
    long long us = 0, found = 0;
    char step[64];
    while (fscanf(file, "%lld %63s", &us, step) == 2)
        if (strcmp(step, "first-swap") == 0) found = us;
    fclose(file);
    return found;
}

static int CompareDoubles(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

static void PrintMedian(const char* label, double* values, int count) {
    if (count == 0) {
        printf(" %s -", label);
        return;
    }
    qsort(values, (size_t)count, sizeof *values, CompareDoubles);
    printf(" %s %.1f", label, values[(count - 1) / 2]);
}

int main(int argc, char** argv) {
    int runs = 9, rows = 9, first = 1;
    while (first < argc && argv[first][0] == '-' && argv[first][1] == '-') {
        if (strcmp(argv[first], "--runs") == 0 && first + 1 < argc) runs = atoi(argv[first + 1]);
        else if (strcmp(argv[first], "--rows") == 0 && first + 1 < argc) rows = atoi(argv[first + 1]);
        else break;
        first += 2;
    }
    if (first >= argc || runs < 1 || rows < 1) {
        fprintf(stderr, "usage: time_to_black [--runs N] [--rows N] PROGRAM ARGS...\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "time_to_black: cannot open the display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));
    const char* timeline = getenv("GL_PROBE_TIMELINE");
    double* blacks = calloc((size_t)runs, sizeof *blacks);
    double* frames = calloc((size_t)runs, sizeof *frames);
    int blackCount = 0, frameCount = 0;

    for (int run = 0; run < runs; ++run) {
        PaintDesktop(display, root);
        /* The previous program's windows may take a moment to go. */
        for (int i = 0; i < 200 && DesktopPixels(display, root, width, height, rows) < (long)width * rows; ++i)
            Nap(5000);
        if (timeline) unlink(timeline);
        pid_t pid = 0;
        const long long start = NowUs();
        if (posix_spawnp(&pid, argv[first], NULL, NULL, argv + first, environ) != 0) {
            fprintf(stderr, "time_to_black: cannot start %s\n", argv[first]);
            return 1;
        }
        double black = -1;
        while ((NowUs() - start) / 1000.0 < kGiveUpMs) {
            const long left = DesktopPixels(display, root, width, height, rows);
            if (left == 0) {
                black = (NowUs() - start) / 1000.0;
                break;
            }
            Nap(200);
        }
        /* The first frame may come after the screen is black. */
        long long swap = 0;
        while (timeline && !(swap = FirstSwap(timeline)) && (NowUs() - start) / 1000.0 < kGiveUpMs) Nap(1000);
        kill(pid, SIGTERM);
        waitpid(pid, NULL, 0);
        const double frame = swap ? (swap - start) / 1000.0 : -1;
        if (black >= 0) blacks[blackCount++] = black;
        if (frame >= 0) frames[frameCount++] = frame;
        if (black >= 0) printf("black %.1f", black); else printf("black -");
        if (frame >= 0) printf(" first-frame %.1f\n", frame); else printf(" first-frame -\n");
        fflush(stdout);
    }
    printf("median of %d:", runs);
    PrintMedian("black", blacks, blackCount);
    PrintMedian("first-frame", frames, frameCount);
    printf("\n");
    PaintDesktop(display, root);
    XCloseDisplay(display);
    return 0;
}
