/*
 * Creates a client-side image matching a window's pixel layout and copies rectangles of it into
 * that window. Create tries a shared memory segment first and falls back to heap pixels when any
 * step of that fails, so callers draw the same way in both cases. The cycle is to write pixels
 * through Row, send them with Put, then call Finish before writing those pixels again. The display
 * connection must outlive the object, since the destructor still uses it.
 */
#include "platform/x_window_image.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>
#include <cstring>

namespace platform {

struct XWindowImage::Segment {
    XShmSegmentInfo info{};
};

namespace {

// Whether the server refused the segment: a remote server can't reach this
// machine's shared memory, and says so with an error to XShmAttach.
bool attachFailed = false;
// Xlib calls this in place of the installed handler, which by default ends the process; here a
// refused attach only sets the flag.
int NoteAttachError(Display*, XErrorEvent*) {
    attachFailed = true;
    return 0;
}

bool LittleEndian() {
    const std::uint32_t one = 1;
    std::uint8_t first = 0;
    std::memcpy(&first, &one, 1);
    return first == 1;
}

}  // namespace

std::unique_ptr<XWindowImage> XWindowImage::Create(_XDisplay* display, unsigned long window, int width, int height,
                                                   std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "window image: the window has no pixels";
        return nullptr;
    }
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        error = "window image: the window is gone";
        return nullptr;
    }
    const Visual* visual = attributes.visual;
    // These masks with little-endian storage put blue first: pixel 0x112233 lies in memory as 33
    // 22 11 00.
    if (attributes.depth != 24 || visual->c_class != TrueColor || visual->red_mask != 0xff0000 ||
        visual->green_mask != 0xff00 || visual->blue_mask != 0xff || !LittleEndian()) {
        error = "window image: the window's pixels are not 24-bit blue-green-red";
        return nullptr;
    }
    std::unique_ptr<XWindowImage> image(new XWindowImage());
    image->display_ = display;
    image->window_ = window;
    image->width_ = width;
    image->height_ = height;

    int major = 0, minor = 0;
    Bool pixmaps = False;
    if (XShmQueryVersion(display, &major, &minor, &pixmaps)) {
        auto segment = std::make_unique<Segment>();
        XImage* shared = XShmCreateImage(display, attributes.visual, 24, ZPixmap, nullptr, &segment->info,
                                         static_cast<unsigned>(width), static_cast<unsigned>(height));
        if (shared != nullptr && shared->bits_per_pixel == 32 && shared->byte_order == LSBFirst) {
            const std::size_t bytes = static_cast<std::size_t>(shared->bytes_per_line) * static_cast<std::size_t>(height);
            // Private to this user; removed once both sides hold it, so that
            // it goes with the process however that ends.
            segment->info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
            if (segment->info.shmid >= 0) {
                void* address = shmat(segment->info.shmid, nullptr, 0);
                if (address != reinterpret_cast<void*>(-1)) {
                    segment->info.shmaddr = shared->data = static_cast<char*>(address);
                    // The server only reads the segment, as Put copies from image to window and
                    // never back.
                    segment->info.readOnly = True;
                    // Errors of earlier requests must reach the previous handler, or they would be
                    // mistaken for a failed attach.
                    XSync(display, False);
                    attachFailed = false;
                    XErrorHandler previous = XSetErrorHandler(NoteAttachError);
                    const Bool attached = XShmAttach(display, &segment->info);
                    // XShmAttach only queues its request, so a refusal arrives during this round
                    // trip, while NoteAttachError is still installed.
                    XSync(display, False);
                    XSetErrorHandler(previous);
                    shmctl(segment->info.shmid, IPC_RMID, nullptr);
                    if (attached && !attachFailed) {
                        image->image_ = shared;
                        image->segment_ = std::move(segment);
                        image->shared_ = true;
                        // The image owns it now; null keeps the XDestroyImage below from freeing
                        // it.
                        shared = nullptr;
                    } else {
                        shmdt(address);
                        // The mapping is gone and was never heap memory, so XDestroyImage must not
                        // find a pointer to it.
                        shared->data = nullptr;
                    }
                } else {
                    shmctl(segment->info.shmid, IPC_RMID, nullptr);
                }
            }
        }
        if (shared != nullptr) XDestroyImage(shared);
    }
    if (image->image_ == nullptr) {
        // With a pad of 32 bits and 0 bytes per line, Xlib works out the stride itself: 1366
        // pixels give 5464 bytes.
        XImage* plain = XCreateImage(display, attributes.visual, 24, ZPixmap, 0, nullptr, static_cast<unsigned>(width),
                                     static_cast<unsigned>(height), 32, 0);
        if (plain == nullptr || plain->bits_per_pixel != 32 || plain->byte_order != LSBFirst) {
            if (plain != nullptr) XDestroyImage(plain);
            error = "window image: X can't make a 32-bit image for the window";
            return nullptr;
        }
        plain->data = static_cast<char*>(
            std::calloc(static_cast<std::size_t>(plain->bytes_per_line), static_cast<std::size_t>(height)));
        if (plain->data == nullptr) {
            XDestroyImage(plain);
            error = "window image: out of memory";
            return nullptr;
        }
        image->image_ = plain;
    }
    image->gc_ = XCreateGC(display, window, 0, nullptr);
    return image;
}

// The order matters for a shared image: the server detaches first, the sync waits for that, and
// only then is the memory unmapped here. Its data pointer is cleared so that XDestroyImage has no
// pixels to free.
XWindowImage::~XWindowImage() {
    if (image_ == nullptr) return;
    if (shared_) {
        XShmDetach(display_, &segment_->info);
        XSync(display_, False);
        shmdt(segment_->info.shmaddr);
        image_->data = nullptr;
    }
    // XDestroyImage frees a plain image's pixels with free().
    XDestroyImage(image_);
    if (gc_ != nullptr) XFreeGC(display_, static_cast<GC>(gc_));
}

std::uint8_t* XWindowImage::Row(int y) const {
    // The stride is widened before the multiplication so that large offsets don't overflow int;
    // with 5120 bytes a row, row 2 starts at byte 10240.
    return reinterpret_cast<std::uint8_t*>(image_->data) + static_cast<std::ptrdiff_t>(image_->bytes_per_line) * y;
}

int XWindowImage::Stride() const { return image_->bytes_per_line; }

void XWindowImage::Put(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    GC gc = static_cast<GC>(gc_);
    if (shared_) {
        // The same x and y serve as source and destination, so the image lies over the window one
        // to one. False asks for no completion event, which leaves Finish as the way to learn that
        // the server has read the pixels.
        XShmPutImage(display_, window_, gc, image_, x, y, x, y, static_cast<unsigned>(width),
                     static_cast<unsigned>(height), False);
    } else {
        XPutImage(display_, window_, gc, image_, x, y, x, y, static_cast<unsigned>(width),
                  static_cast<unsigned>(height));
    }
}

void XWindowImage::Finish() { XSync(display_, False); }

}  // namespace platform
