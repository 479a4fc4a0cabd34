#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct _XDisplay;
struct _XImage;

namespace platform {

// A picture of a window's size in the client, put into the window a
// rectangle at a time: through a shared memory segment where the X server
// offers MIT-SHM on this machine (no copy through the socket), else with
// plain XPutImage. Only for windows whose pixels are 4 bytes of blue, green,
// red and padding in memory (a 24-bit TrueColor visual, little-endian).
class XWindowImage {
public:
    // null and one line in `error` when the window's visual has another
    // layout or no image can be made.
    static std::unique_ptr<XWindowImage> Create(_XDisplay* display, unsigned long window, int width, int height,
                                                std::string& error);
    ~XWindowImage();
    XWindowImage(const XWindowImage&) = delete;
    XWindowImage& operator=(const XWindowImage&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Row y from the top; rows are Stride() bytes apart.
    std::uint8_t* Row(int y) const;
    int Stride() const;
    bool Shared() const { return shared_; }

    // Puts the rectangle (X coordinates: from the top-left) into the window.
    void Put(int x, int y, int width, int height);
    // Waits until the X server has taken every put: the pixels may then be
    // written again.
    void Finish();

private:
    XWindowImage() = default;
    struct Segment;

    _XDisplay* display_ = nullptr;
    unsigned long window_ = 0;
    void* gc_ = nullptr;  // GC
    _XImage* image_ = nullptr;
    bool shared_ = false;
    std::unique_ptr<Segment> segment_;  // the shared memory, when shared
    int width_ = 0;
    int height_ = 0;
};

}  // namespace platform
