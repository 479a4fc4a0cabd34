/* Preloaded into a GL program under test (LD_PRELOAD) by the benchmark
 * scripts. At each buffer swap (GLX, as FLTK and glxgears do, or EGL, as
 * XScreenSaver 6 does) it
 *   - writes the running frame count to $SWAP_COUNT_FILE;
 *   - once, writes the microseconds from the program's start (this library's
 *     loading, right after exec) to the first swap to $FIRST_FRAME_FILE;
 *   - keeps the longest gap between two swaps, in microseconds, in
 *     $LONGEST_FRAME_FILE (rewritten whenever it grows), leaving out the
 *     first $LONGEST_FRAME_SKIP frames (the start: the sound device opens
 *     after the first frame);
 *   - with $SWAP_PACE_HZ set, sleeps until the next tick of that rate, so a
 *     program that draws as fast as it can is held to the saver's pace.
 * Build: cc -O2 -shared -fPIC -o swap_probe.so swap_probe.c -ldl */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef void (*GlxSwapFn)(void*, unsigned long);
typedef unsigned (*EglSwapFn)(void*, void*);

static long long start_us;

static long long NowMicros(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}

__attribute__((constructor)) static void Start(void) { start_us = NowMicros(); }

static int OpenFrom(const char* variable) {
  const char* path = getenv(variable);
  return path ? open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
}

static void Put(int fd, long long value) {
  char text[32];
  int n = snprintf(text, sizeof text, "%lld\n", value);
  if (fd >= 0 && pwrite(fd, text, (size_t)n, 0) < 0) { /* the run goes on uncounted */ }
}

static void Pace(void) {
  static long long period_ns = -1;
  static struct timespec next;
  if (period_ns < 0) {
    const char* hz = getenv("SWAP_PACE_HZ");
    period_ns = hz && atof(hz) > 0 ? (long long)(1e9 / atof(hz)) : 0;
    clock_gettime(CLOCK_MONOTONIC, &next);
  }
  if (period_ns == 0) return;
  next.tv_nsec += period_ns;
  while (next.tv_nsec >= 1000000000) { next.tv_nsec -= 1000000000; ++next.tv_sec; }
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  /* A late frame moves the ticks on instead of being made up with a burst
   * of unslept frames, as a timer-driven program behaves. */
  if (now.tv_sec > next.tv_sec || (now.tv_sec == next.tv_sec && now.tv_nsec >= next.tv_nsec)) {
    next = now;
    return;
  }
  clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, NULL);
}

static void Count(void) {
  static long count;
  static int count_fd = -2, first_fd = -2, longest_fd = -2;
  static long long last_us, longest_us, skip;
  const long long now = NowMicros();
  if (count_fd == -2) {
    count_fd = OpenFrom("SWAP_COUNT_FILE");
    first_fd = OpenFrom("FIRST_FRAME_FILE");
    longest_fd = OpenFrom("LONGEST_FRAME_FILE");
    Put(first_fd, now - start_us);
    const char* text = getenv("LONGEST_FRAME_SKIP");
    skip = text ? atoll(text) : 0;
  } else if (count >= skip && now - last_us > longest_us) {
    longest_us = now - last_us;
    Put(longest_fd, longest_us);
  }
  last_us = now;
  Put(count_fd, ++count);
  Pace();
}

void glXSwapBuffers(void* display, unsigned long drawable) {
  static GlxSwapFn real;
  if (!real) real = (GlxSwapFn)dlsym(RTLD_NEXT, "glXSwapBuffers");
  real(display, drawable);
  Count();
}

unsigned eglSwapBuffers(void* display, void* surface) {
  static EglSwapFn real;
  if (!real) real = (EglSwapFn)dlsym(RTLD_NEXT, "eglSwapBuffers");
  unsigned ok = real(display, surface);
  Count();
  return ok;
}
