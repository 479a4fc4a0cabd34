// Reads rectangles of a window's pixels for the end-to-end tests:
//   region_probe hash WINDOW X,Y,W,H...     one FNV-1a hash a rectangle, a line each
//   region_probe yellow WINDOW X,Y,W,H      how many of its pixels are yellow
//   region_probe span WINDOW X,Y,W,H        the first and last column holding
//                                           a pixel that is not black
// A hash tells whether a control's look changed (its focus frame, its text);
// the yellow count tells whether the preview shows its yellow-on-black art;
// spans tell whether a line drawn under a text runs as far as the text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

bool ParseRect(const char* text, int& x, int& y, int& w, int& h) {
    return std::sscanf(text, "%d,%d,%d,%d", &x, &y, &w, &h) == 4 && w > 0 && h > 0;
}

int Usage() {
    std::fprintf(stderr, "usage: region_probe hash|yellow|span WINDOW X,Y,W,H...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return Usage();
    const bool hash = std::strcmp(argv[1], "hash") == 0;
    const bool span = std::strcmp(argv[1], "span") == 0;
    if (!hash && !span && std::strcmp(argv[1], "yellow") != 0) return Usage();
    const Window window = std::strtoul(argv[2], nullptr, 0);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "region_probe: cannot open display\n");
        return 2;
    }
    for (int i = 3; i < argc; ++i) {
        int x, y, w, h;
        if (!ParseRect(argv[i], x, y, w, h)) return Usage();
        XImage* image = XGetImage(display, window, x, y, w, h, AllPlanes, ZPixmap);
        if (!image) {
            std::fprintf(stderr, "region_probe: cannot read %s of window %s\n", argv[i], argv[2]);
            return 2;
        }
        std::uint64_t fnv = 1469598103934665603ull;
        long yellow = 0;
        int first = -1, last = -1;
        for (int py = 0; py < h; ++py) {
            for (int px = 0; px < w; ++px) {
                const unsigned long pixel = XGetPixel(image, px, py);
                const int r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
                for (int c : {r, g, b}) fnv = (fnv ^ static_cast<unsigned>(c)) * 1099511628211ull;
                if (r >= 100 && g >= 80 && b < r / 2) ++yellow;
                if (r + g + b > 0) {
                    if (first < 0 || px < first) first = px;
                    if (px > last) last = px;
                }
            }
        }
        XDestroyImage(image);
        if (hash)
            std::printf("%016llx\n", static_cast<unsigned long long>(fnv));
        else if (span)
            std::printf("%d %d\n", first < 0 ? -1 : x + first, last < 0 ? -1 : x + last);
        else
            std::printf("%ld\n", yellow);
    }
    XCloseDisplay(display);
    return 0;
}
