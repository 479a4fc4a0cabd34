/*
 * Draws with OpenGL without a window and reads the pixels back into memory. The drawing goes
 * either into a pbuffer, with rows in GL's bottom-first order, or into target_, with rows top
 * first; whether target_ is set decides the path in resizing, reading, clearing and making
 * current. width_ and height_ hold the size of the drawing, not of the 1 x 1 pbuffer that stands
 * behind a target. The read functions take what is bound at the time, so MakeCurrent comes before
 * them.
 */
#include "platform/egl_offscreen.h"

#include "platform/egl_config.h"
#include "platform/window_rows.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <cstring>

namespace platform {

// A return of null destroys the half-built object, so the destructor has to cope with a missing
// egl_, surface_ or target_.
std::unique_ptr<OffscreenGl> OffscreenGl::Create(int width, int height, std::string& error, Use use) {
    if (width <= 0 || height <= 0) {
        error = "offscreen OpenGL: size " + std::to_string(width) + "x" +
                std::to_string(height) + " is not a picture size";
        return nullptr;
    }
    // Client extensions are asked of no display, so this is settled before one is opened.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasEglExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        error = "offscreen OpenGL: EGL has no surfaceless platform (Mesa's libEGL is needed)";
        return nullptr;
    }

    std::unique_ptr<OffscreenGl> gl(new OffscreenGl());
    gl->width_ = width;
    gl->height_ = height;

    EglContextWanted wanted;
    wanted.platform = EGL_PLATFORM_SURFACELESS_MESA;
    wanted.nativeDisplay = EGL_DEFAULT_DISPLAY;
    wanted.platformName = "surfaceless";
    wanted.failurePrefix = "offscreen OpenGL";
    wanted.configs = {{EGL_PBUFFER_BIT, 0, use == Use::kPresenting ? ConfigAlpha::kEightBits : ConfigAlpha::kNone}};
    wanted.noConfig = use == Use::kPresenting
                          ? "offscreen OpenGL: no RGBA 8-8-8-8 pbuffer configuration with a depth buffer"
                          : "offscreen OpenGL: no RGB 8-8-8 pbuffer configuration with a depth buffer";
    gl->egl_ = EglContext::Create(wanted, error);
    if (!gl->egl_) return nullptr;
    gl->depthBits_ = gl->egl_->DepthBits();
    // A presenting buffer draws into its own target; the surface is only
    // there to make the context current, unless the target can't be made.
    const bool ownTarget = use == Use::kPresenting;
    const EGLint surfaceAttributes[] = {EGL_WIDTH, ownTarget ? 1 : width, EGL_HEIGHT, ownTarget ? 1 : height,
                                        EGL_NONE};
    gl->surface_ = eglCreatePbufferSurface(gl->egl_->Display(), gl->egl_->Config(), surfaceAttributes);
    if (gl->surface_ == EGL_NO_SURFACE) {
        error = gl->egl_->Failure("eglCreatePbufferSurface");
        return nullptr;
    }
    if (!gl->MakeCurrent()) {
        error = gl->egl_->Failure("eglMakeCurrent");
        return nullptr;
    }
    if (!gl->egl_->CheckGl(error)) return nullptr;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // GL's extension list is separated by spaces like EGL's, so the same search serves both.
    gl->packInvert_ = extensions != nullptr && HasEglExtension(extensions, "GL_MESA_pack_invert");
    if (ownTarget) {
        gl->target_ = TopFirstTarget::Create(width, height, gl->depthBits_);
        if (!gl->target_) {
            // A pbuffer of the drawing's size, read back with its rows turned.
            gl->width_ = 1;
            gl->height_ = 1;
            // Resize compares with width_ and height_: at the 1 x 1 the surface really has, it
            // sees a new size and replaces the surface. Left at the wanted size, it would return
            // early and keep the single pixel.
            if (!gl->Resize(width, height, error)) return nullptr;
        }
    }
    // GL takes its first viewport from the surface the context is first made current on, which is
    // 1 x 1 when a target is used.
    glViewport(0, 0, width, height);
    return gl;
}

bool OffscreenGl::Resize(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "offscreen OpenGL: size " + std::to_string(width) + "x" + std::to_string(height) +
                " is not a picture size";
        return false;
    }
    if (width == width_ && height == height_) return true;
    if (target_) {
        if (!target_->Resize(width, height)) {
            error = "offscreen OpenGL: no " + std::to_string(width) + "x" + std::to_string(height) +
                    " drawing target";
            return false;
        }
        width_ = width;
        height_ = height;
        return true;
    }
    EGLDisplay display = egl_->Display();
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    // The new surface is made and made current before the old one is destroyed, so a failure at
    // either step leaves surface_, width_ and height_ as they were.
    EGLSurface surface = eglCreatePbufferSurface(display, egl_->Config(), surfaceAttributes);
    if (surface == EGL_NO_SURFACE) {
        error = egl_->Failure("eglCreatePbufferSurface");
        return false;
    }
    // The context's own MakeCurrent is called because the one of this class goes by surface_,
    // which still names the old surface.
    if (!egl_->MakeCurrent(surface)) {
        error = egl_->Failure("eglMakeCurrent");
        eglDestroySurface(display, surface);
        MakeCurrent();
        return false;
    }
    eglDestroySurface(display, surface_);
    surface_ = surface;
    width_ = width;
    height_ = height;
    return true;
}

// The rectangle is given in GL's coordinates, with bottom counted up from the lower edge, while
// the rows are written from its top edge down, stride bytes apart. GL counts the row length in
// pixels, hence the stride in multiples of 4: a width of 100 with a stride of 512 gives a row
// length of 128 and leaves 28 pixels untouched after each row. An empty rectangle or another
// stride writes nothing.
void OffscreenGl::ReadBgraTopFirst(int left, int bottom, int width, int height, std::uint8_t* top, int stride) {
    if (width <= 0 || height <= 0 || stride % 4 != 0) return;
    GLint alignment = 4, rowLength = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glGetIntegerv(GL_PACK_ROW_LENGTH, &rowLength);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    if (target_) {
        // The target's rows lie top first: its lowest row read is the
        // rectangle's top.
        glPixelStorei(GL_PACK_ROW_LENGTH, stride / 4);
        // In a target 100 high, bottom 10 and height 20 start the read at row 100 - 10 - 20 = 70,
        // which is the rectangle's top row.
        glReadPixels(left, height_ - bottom - height, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, top);
    } else if (packInvert_) {
        glPixelStorei(GL_PACK_ROW_LENGTH, stride / 4);
        // Makes GL itself write the rows in reverse. It is switched off right after the read, as
        // ReadRgbBottomFirst counts on GL's own order.
        glPixelStorei(GL_PACK_INVERT_MESA, GL_TRUE);
        glReadPixels(left, bottom, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, top);
        glPixelStorei(GL_PACK_INVERT_MESA, GL_FALSE);
    } else {
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        // The rows are read tightly packed into a buffer kept between calls, then copied in
        // reverse: with height 3, row 0 of the result comes from row 2.
        flipped_.resize(row * static_cast<std::size_t>(height));
        glReadPixels(left, bottom, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, flipped_.data());
        for (int y = 0; y < height; ++y)
            std::memcpy(top + static_cast<std::ptrdiff_t>(stride) * y,
                        flipped_.data() + row * static_cast<std::size_t>(height - 1 - y), row);
    }
    glPixelStorei(GL_PACK_ROW_LENGTH, rowLength);
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
}

// False tells the caller that there is no target and that nothing was cleared.
bool OffscreenGl::ClearRect(const WindowRect& rect, bool colour, bool depth) {
    if (!target_) return false;
    target_->ClearRect(rect, colour, depth);
    return true;
}

OffscreenGl::~OffscreenGl() {
    if (!egl_) return;
    // The target goes while its context is current. The context is let go next, because a surface
    // destroyed while current would live on until then.
    if (target_ && MakeCurrent()) target_.reset();
    egl_->Release();
    if (surface_ != EGL_NO_SURFACE) eglDestroySurface(egl_->Display(), surface_);
    // The display is left initialised (EglContextWanted::ownsDisplay).
}

// The target is bound only on a real switch. Code that binds another framebuffer while this
// context stays current has to bind the target back itself, since the early return does not.
bool OffscreenGl::MakeCurrent() {
    // Already current: its target is bound and the rows are its own.
    if (egl_->IsCurrent(surface_)) return true;
    if (!egl_->MakeCurrent(surface_)) return false;
    if (target_)
        target_->Bind();
    else
        SetTargetRowsTopFirst(0);
    return true;
}

void OffscreenGl::ReadRgbBottomFirst(std::vector<std::uint8_t>& rgb) const {
    rgb.resize(static_cast<std::size_t>(width_) * 3 * static_cast<std::size_t>(height_));
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    // Rows of 3-byte pixels need not end on a multiple of 4: at width 5 a row has 15 bytes, and
    // the default alignment would pad it to 16 and run past the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    if (target_) {
        // Its rows lie top first: turn them to GL's order.
        const std::size_t row = static_cast<std::size_t>(width_) * 3;
        std::vector<std::uint8_t> swap(row);
        // Swaps rows from the outside in; with an odd height the middle row stays, so 5 rows swap
        // 0 with 4 and 1 with 3.
        for (int y = 0; y < height_ / 2; ++y) {
            std::uint8_t* a = rgb.data() + row * static_cast<std::size_t>(y);
            std::uint8_t* b = rgb.data() + row * static_cast<std::size_t>(height_ - 1 - y);
            std::memcpy(swap.data(), a, row);
            std::memcpy(a, b, row);
            std::memcpy(b, swap.data(), row);
        }
    }
}

// Gives the rows top first on both paths: with a target they are turned twice, once in
// ReadRgbBottomFirst and once here.
void OffscreenGl::ReadRgb(std::vector<std::uint8_t>& rgb) const {
    const std::size_t row = static_cast<std::size_t>(width_) * 3;
    std::vector<std::uint8_t> bottomUp;
    ReadRgbBottomFirst(bottomUp);
    rgb.resize(bottomUp.size());
    for (int y = 0; y < height_; ++y) {
        std::memcpy(rgb.data() + row * static_cast<std::size_t>(y),
                    bottomUp.data() + row * static_cast<std::size_t>(height_ - 1 - y), row);
    }
}

}  // namespace platform
