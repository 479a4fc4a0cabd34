// Counts the frames a program shows, for the benchmark scripts: each buffer
// swap (GLX, as FLTK does, or EGL, as XScreenSaver 6 does) writes the running
// count to $SWAP_COUNT_FILE. Loaded with LD_PRELOAD.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>
typedef void (*GlxSwapFn)(void*, unsigned long);
typedef unsigned (*EglSwapFn)(void*, void*);
static void Count(void) {
  static long count;
  static int fd = -1;
  ++count;
  if (fd == -1) {
    const char* path = getenv("SWAP_COUNT_FILE");
    if (path) fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  if (fd >= 0) {
    char text[32];
    int n = snprintf(text, sizeof text, "%ld\n", count);
    if (pwrite(fd, text, (size_t)n, 0) < 0) fd = -2;
  }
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
