/* The floor of the frame benchmark: a GLX program that opens a window of
 * the given size with the saver's pixel format (double-buffered RGB with a
 * 16-bit depth buffer) and, each frame, clears colour and depth and swaps,
 * nothing else. Paced by the swap probe's $SWAP_PACE_HZ like the peers; it
 * runs until killed.
 * Build: cc -O2 -o clear_swap_gl clear_swap_gl.c -lGL -lX11
 * Usage: clear_swap_gl [WIDTH HEIGHT] */
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  const int width = argc > 2 ? atoi(argv[1]) : 1280;
  const int height = argc > 2 ? atoi(argv[2]) : 720;
  Display* display = XOpenDisplay(NULL);
  if (!display) { fprintf(stderr, "clear_swap_gl: no X display\n"); return 1; }
  int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8,
                      GLX_BLUE_SIZE, 8, GLX_DEPTH_SIZE, 16, None};
  XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes);
  if (!visual) { fprintf(stderr, "clear_swap_gl: no double-buffered RGB visual\n"); return 1; }
  Window root = RootWindow(display, visual->screen);
  XSetWindowAttributes set = {0};
  set.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
  Window window = XCreateWindow(display, root, 0, 0, (unsigned)width, (unsigned)height, 0, visual->depth,
                                InputOutput, visual->visual, CWColormap, &set);
  XMapWindow(display, window);
  GLXContext context = glXCreateContext(display, visual, NULL, True);
  glXMakeCurrent(display, window, context);
  glViewport(0, 0, width, height);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  for (;;) {
    while (XPending(display)) { XEvent event; XNextEvent(display, &event); }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glXSwapBuffers(display, window);
  }
}
