// Holds the keyboard and pointer grabs of the X display for a while, as a
// menu or another locker would, for the end-to-end tests:
//   grab_probe SECONDS
// prints "grabbed" once it holds both, lets go after SECONDS and exits 0;
// exits 1 when it can't have them.
#include <cstdio>
#include <cstdlib>

#include <X11/Xlib.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: grab_probe SECONDS\n");
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "grab_probe: cannot open display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    // An unmapped window can't hold a grab: a small one of our own, mapped.
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    const Window window = XCreateWindow(display, root, 0, 0, 1, 1, 0, CopyFromParent, InputOutput,
                                        CopyFromParent, CWOverrideRedirect, &attributes);
    XMapWindow(display, window);
    XSync(display, False);
    const bool keyboard =
        XGrabKeyboard(display, window, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    const bool pointer = XGrabPointer(display, window, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None,
                                      None, CurrentTime) == GrabSuccess;
    if (!keyboard || !pointer) {
        std::fprintf(stderr, "grab_probe: no grab\n");
        return 1;
    }
    std::printf("grabbed\n");
    std::fflush(stdout);
    usleep(static_cast<useconds_t>(seconds * 1e6));
    XCloseDisplay(display);
    return 0;
}
