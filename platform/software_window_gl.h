#pragma once

#include <memory>
#include <string>

#include "platform/display_check.h"
#include "platform/egl_offscreen.h"
#include "platform/present_target.h"
#include "platform/x_window_image.h"

struct _XDisplay;

namespace platform {

// The saver's frames on a software rasterizer: drawn into an offscreen
// buffer of the window's size, and only the rectangles that changed copied
// into the window through shared memory. Mesa's EGL window on X11 sends the
// whole frame through the X socket at every swap, which costs the saver and
// the X server more than drawing the scene (at 1280 x 720, 60 frames a
// second: some 15 % of a core in the X server alone); here the X server
// copies only what changed, from memory it shares with us.
class SoftwareWindowGl : public PresentTarget {
public:
    // Loads the GL driver for a drawing of `loadFor` (llvmpipe's threads) and
    // makes the context current. null and one line in `error` when the
    // window's pixels have another layout or EGL refuses. Whether the
    // renderer is a software one is the caller's to ask (GL_RENDERER).
    static std::unique_ptr<SoftwareWindowGl> Create(_XDisplay* display, unsigned long window, DrawingSize loadFor,
                                                    std::string& error);

    bool MakeCurrent() override;
    int BackBufferAge() override;
    bool Present(const std::vector<WindowRect>* changed, std::string& error) override;
    void Resize(int width, int height) override;
    int DepthBits() const override { return gl_->DepthBits(); }
    bool ClearRect(const WindowRect& rect, bool colour, bool depth) override {
        return gl_->ClearRect(rect, colour, depth);
    }
    bool ClearsRects() const override { return gl_->ClearsRects(); }

    // Whether the X server takes the frames through shared memory.
    bool Shared() const { return image_->Shared(); }

private:
    SoftwareWindowGl() = default;
    void PutRect(const WindowRect& rect);

    _XDisplay* display_ = nullptr;
    unsigned long window_ = 0;
    std::unique_ptr<OffscreenGl> gl_;
    std::unique_ptr<XWindowImage> image_;
    // A frame of the buffer's present size is in the window; its puts may
    // not all be taken by the X server yet.
    bool shown_ = false;
};

}  // namespace platform
