/*
 * Draws OpenGL frames without a window and hands their pixels back in the row order the caller
 * wants. Create builds display, configuration, surface and context in that order, and a presenting
 * buffer then tries to draw into a TopFirstTarget instead of the pbuffer. Whether target_ exists
 * decides how the other methods resize, clear and read, since its rows lie top first and a
 * pbuffer's bottom first. The reads and Resize work on the current context, so MakeCurrent comes
 * first when another one was in use.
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

namespace {

std::string OffscreenError(const char* what) {
    return "offscreen OpenGL: " + platform::EglErrorText(what);
}

}  // namespace

// Each handle is stored in the object as soon as it exists, so a return halfway lets the
// destructor release just what was made.
std::unique_ptr<OffscreenGl> OffscreenGl::Create(int width, int height, std::string& error, Use use) {
    if (width <= 0 || height <= 0) {
        error = "offscreen OpenGL: size " + std::to_string(width) + "x" +
                std::to_string(height) + " is not a picture size";
        return nullptr;
    }
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    // Client extensions can be asked for without a display, so a missing platform is found before
    // anything is created.
    if (!HasEglExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        error = "offscreen OpenGL: EGL has no surfaceless platform (Mesa's libEGL is needed)";
        return nullptr;
    }
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        error = "offscreen OpenGL: eglGetPlatformDisplayEXT is missing";
        return nullptr;
    }

    std::unique_ptr<OffscreenGl> gl(new OffscreenGl());
    gl->width_ = width;
    gl->height_ = height;

    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        error = OffscreenError("eglGetPlatformDisplayEXT");
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        error = OffscreenError("eglInitialize");
        return nullptr;
    }
    // Stored only once initialised: the destructor takes a null display to mean that there is
    // nothing to release.
    gl->display_ = display;
    // EGL starts out with OpenGL ES as its current API, so desktop OpenGL must be bound before
    // eglCreateContext.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = OffscreenError("eglBindAPI(OpenGL)");
        return nullptr;
    }
    EGLConfig config = PickSceneConfig(display, EGL_PBUFFER_BIT, 0, gl->depthBits_,
                                       use == Use::kPresenting ? ConfigAlpha::kEightBits : ConfigAlpha::kNone);
    if (config == nullptr) {
        error = use == Use::kPresenting
                    ? "offscreen OpenGL: no RGBA 8-8-8-8 pbuffer configuration with a depth buffer"
                    : "offscreen OpenGL: no RGB 8-8-8 pbuffer configuration with a depth buffer";
        return nullptr;
    }
    gl->config_ = config;
    // A presenting buffer draws into its own target; the surface is only
    // there to make the context current, unless the target can't be made.
    const bool ownTarget = use == Use::kPresenting;
    // With its own target the surface is a 1 x 1 placeholder; otherwise it has the picture's full
    // size.
    const EGLint surfaceAttributes[] = {EGL_WIDTH, ownTarget ? 1 : width, EGL_HEIGHT, ownTarget ? 1 : height,
                                        EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (surface == EGL_NO_SURFACE) {
        error = OffscreenError("eglCreatePbufferSurface");
        return nullptr;
    }
    gl->surface_ = surface;
    // No attributes: a desktop OpenGL context of the compatibility profile.
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    if (context == EGL_NO_CONTEXT) {
        error = OffscreenError("eglCreateContext");
        return nullptr;
    }
    gl->context_ = context;
    if (!gl->MakeCurrent()) {
        error = OffscreenError("eglMakeCurrent");
        return nullptr;
    }
    if (glGetString(GL_VERSION) == nullptr) {
        error = "offscreen OpenGL: the context gives no GL version (libGL does not reach EGL)";
        return nullptr;
    }
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // GL's extension string is space-separated like EGL's, so the same search serves both.
    gl->packInvert_ = extensions != nullptr && HasEglExtension(extensions, "GL_MESA_pack_invert");
    if (ownTarget) {
        gl->target_ = TopFirstTarget::Create(width, height, gl->depthBits_);
        // The size is set to that of the placeholder pbuffer, so that Resize does not take the
        // wanted size as already reached. With target_ null, it replaces the pbuffer.
        if (!gl->target_) {
            // A pbuffer of the drawing's size, read back with its rows turned.
            gl->width_ = 1;
            gl->height_ = 1;
            if (!gl->Resize(width, height, error)) return nullptr;
        }
    }
    // A context's first viewport comes from the surface it was made current with, which would be 1
    // x 1 for a presenting buffer.
    glViewport(0, 0, width, height);
    return gl;
}

// Expects this context to be current. An unchanged size returns at once and keeps the buffer's
// contents.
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
    EGLDisplay display = static_cast<EGLDisplay>(display_);
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, static_cast<EGLConfig>(config_), surfaceAttributes);
    if (surface == EGL_NO_SURFACE) {
        error = OffscreenError("eglCreatePbufferSurface");
        return false;
    }
    // The new surface is made current before the old one is destroyed, so a refusal can drop the
    // new one and go back to the old. The members change only after success.
    if (!eglMakeCurrent(display, surface, surface, static_cast<EGLContext>(context_))) {
        error = OffscreenError("eglMakeCurrent");
        eglDestroySurface(display, surface);
        MakeCurrent();
        return false;
    }
    eglDestroySurface(display, static_cast<EGLSurface>(surface_));
    surface_ = surface;
    width_ = width;
    height_ = height;
    return true;
}

// An empty rectangle, or a stride that is not a multiple of 4, returns with nothing written: GL
// takes the row length in pixels, here stride / 4. The caller's pack alignment and row length are
// put back at the end.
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
        // In a target 100 rows high, a rectangle with bottom 10 and height 20 has its top at GL
        // row 29, which is stored as row 70, that is 100 - 10 - 20. Reading upwards from there
        // gives the rows top first.
        glReadPixels(left, height_ - bottom - height, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, top);
    } else if (packInvert_) {
        glPixelStorei(GL_PACK_ROW_LENGTH, stride / 4);
        // The driver itself writes the rows in reverse, so they land at top without a second copy.
        // It is switched off again because other reads expect GL's order.
        glPixelStorei(GL_PACK_INVERT_MESA, GL_TRUE);
        glReadPixels(left, bottom, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, top);
        glPixelStorei(GL_PACK_INVERT_MESA, GL_FALSE);
    } else {
        // Rows are packed tightly in flipped_, as 4 bytes a pixel need no padding at alignment 4.
        // The loop then copies them out in reverse: of 3 rows, the first written is row 2. Bytes
        // between the row's end and the stride are left alone.
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        flipped_.resize(row * static_cast<std::size_t>(height));
        glReadPixels(left, bottom, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, flipped_.data());
        for (int y = 0; y < height; ++y)
            std::memcpy(top + static_cast<std::ptrdiff_t>(stride) * y,
                        flipped_.data() + row * static_cast<std::size_t>(height - 1 - y), row);
    }
    glPixelStorei(GL_PACK_ROW_LENGTH, rowLength);
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
}

bool OffscreenGl::ClearRect(int left, int bottom, int width, int height, bool colour, bool depth) {
    if (!target_) return false;
    target_->ClearRect(left, bottom, width, height, colour, depth);
    return true;
}

// Goes backwards through what Create made, and copes with an object that Create gave up on
// halfway.
OffscreenGl::~OffscreenGl() {
    if (display_ == nullptr) return;
    // The target goes first, with the context current, because its GL objects can only be deleted
    // through that context.
    if (target_ && MakeCurrent()) target_.reset();
    EGLDisplay display = static_cast<EGLDisplay>(display_);
    // A context that is still current would only be marked for deletion, so it is released before
    // being destroyed.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_ != nullptr) eglDestroyContext(display, static_cast<EGLContext>(context_));
    if (surface_ != nullptr) eglDestroySurface(display, static_cast<EGLSurface>(surface_));
    // The display is left initialised: EGL displays are shared per process, and
    // terminating it would pull the rug from under another live context.
}

// Besides switching the context, this sets which way up the rows lie for the drawing code. A
// switch has to tell it again, since an EglWindow made current in between sets it to GL's own
// order.
bool OffscreenGl::MakeCurrent() {
    // Already current: its target is bound and the rows are its own.
    if (eglGetCurrentContext() == static_cast<EGLContext>(context_) &&
        eglGetCurrentSurface(EGL_DRAW) == static_cast<EGLSurface>(surface_))
        return true;
    if (eglMakeCurrent(static_cast<EGLDisplay>(display_), static_cast<EGLSurface>(surface_),
                       static_cast<EGLSurface>(surface_), static_cast<EGLContext>(context_)) != EGL_TRUE)
        return false;
    if (target_)
        target_->Bind();
    else
        SetTargetRowsTopFirst(0);
    return true;
}

// Sizes rgb itself; a vector that already has the capacity is not allocated again.
void OffscreenGl::ReadRgbBottomFirst(std::vector<std::uint8_t>& rgb) const {
    rgb.resize(static_cast<std::size_t>(width_) * 3 * static_cast<std::size_t>(height_));
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    // Rows of 3-byte pixels need not end on a multiple of 4. At a width of 5, a row is 15 bytes
    // and alignment 4 would pad it to 16, overrunning the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    if (target_) {
        // Its rows lie top first: turn them to GL's order.
        const std::size_t row = static_cast<std::size_t>(width_) * 3;
        std::vector<std::uint8_t> swap(row);
        // Swaps rows from the outside in. With 5 rows, 0 and 4 then 1 and 3 change places, and the
        // middle row stays.
        for (int y = 0; y < height_ / 2; ++y) {
            std::uint8_t* a = rgb.data() + row * static_cast<std::size_t>(y);
            std::uint8_t* b = rgb.data() + row * static_cast<std::size_t>(height_ - 1 - y);
            std::memcpy(swap.data(), a, row);
            std::memcpy(a, b, row);
            std::memcpy(b, swap.data(), row);
        }
    }
}

// Builds on ReadRgbBottomFirst, which has already evened out the two buffer kinds, so one reversal
// is right for both. The intermediate picture is allocated anew on each call.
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
