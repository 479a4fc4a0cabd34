#include "platform/software_window_gl.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>

#include "platform/llvmpipe_threads.h"

namespace platform {

std::unique_ptr<SoftwareWindowGl> SoftwareWindowGl::Create(_XDisplay* display, unsigned long window,
                                                           DrawingSize loadFor, std::string& error) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        error = "OpenGL for the window: the window to draw in is gone";
        return nullptr;
    }
    std::unique_ptr<SoftwareWindowGl> gl(new SoftwareWindowGl());
    gl->display_ = display;
    gl->window_ = window;
    // The image first: a window it can't serve needs no driver loaded here.
    gl->image_ = XWindowImage::Create(display, window, attributes.width, attributes.height, error);
    if (!gl->image_) return nullptr;
    const ScopedLlvmpipeThreads threads(loadFor.width, loadFor.height);
    gl->gl_ = OffscreenGl::Create(attributes.width, attributes.height, error, OffscreenGl::Use::kPresenting);
    if (!gl->gl_) return nullptr;
    return gl;
}

bool SoftwareWindowGl::MakeCurrent() { return gl_->MakeCurrent(); }

int SoftwareWindowGl::BackBufferAge() { return shown_ ? 1 : 0; }

void SoftwareWindowGl::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == gl_->Width() && height == gl_->Height()) return;
    // The X server may still be reading the old image.
    if (shown_) image_->Finish();
    std::string error;
    if (!gl_->Resize(width, height, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return;
    }
    shown_ = false;  // the buffer's contents are new
    std::unique_ptr<XWindowImage> image = XWindowImage::Create(display_, window_, width, height, error);
    if (!image) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return;
    }
    image_ = std::move(image);
}

void SoftwareWindowGl::PutRect(const WindowRect& rect) {
    // A resize that failed half-way leaves the two apart: nothing is put
    // until the next one matches them again.
    if (gl_->Width() != image_->Width() || gl_->Height() != image_->Height()) return;
    const int width = gl_->Width();
    const int height = gl_->Height();
    const int left = std::max(rect.left, 0);
    const int bottom = std::max(rect.bottom, 0);
    const int right = std::min(rect.left + rect.width, width);
    const int top = std::min(rect.bottom + rect.height, height);
    if (right <= left || top <= bottom) return;
    // GL counts rows from the bottom, X from the top.
    const int y = gl_->Height() - top;
    gl_->ReadBgraTopFirst(left, bottom, right - left, top - bottom, image_->Row(y) + 4 * left, image_->Stride());
    image_->Put(left, y, right - left, top - bottom);
}

bool SoftwareWindowGl::Present(const std::vector<WindowRect>* changed, std::string&) {
    // The pixels of the last frame may still be on their way to the window.
    if (shown_) image_->Finish();
    if (changed == nullptr || !shown_) {
        PutRect({0, 0, gl_->Width(), gl_->Height()});
    } else {
        for (const WindowRect& rect : *changed) PutRect(rect);
    }
    XFlush(display_);
    shown_ = true;
    return true;
}

}  // namespace platform
