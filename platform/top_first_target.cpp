/*
 * Draws into a framebuffer object whose colour and depth textures keep their rows top first.
 * Create checks the GL, makes the textures through Allocate, then calls Bind and Attach; Resize
 * puts in new textures by the same steps. The clip origin and the row turning are not part of the
 * framebuffer, so Bind sets them along with it and the destructor puts them back. The context the
 * target was made in must be current for these calls.
 */
#include "platform/top_first_target.h"

#include <EGL/egl.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include "platform/egl_config.h"
#include "platform/window_rows.h"

namespace platform {

namespace {

// Reached through EGL: the functions are newer than what libGL exports to
// every link.
struct TargetFunctions {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLCLIPCONTROLPROC clipControl = nullptr;
    PFNGLCLEARTEXSUBIMAGEPROC clearTexSubImage = nullptr;

    bool Complete() const {
        return genFramebuffers && deleteFramebuffers && bindFramebuffer && framebufferTexture2D &&
               checkFramebufferStatus && clipControl && clearTexSubImage;
    }
};

template <typename F>
void Load(F& f, const char* name) {
    f = reinterpret_cast<F>(eglGetProcAddress(name));
}

// Looked up once, at the first call, and shared by all targets; a name not found stays null.
const TargetFunctions& Functions() {
    static const TargetFunctions functions = [] {
        TargetFunctions f;
        Load(f.genFramebuffers, "glGenFramebuffers");
        Load(f.deleteFramebuffers, "glDeleteFramebuffers");
        Load(f.bindFramebuffer, "glBindFramebuffer");
        Load(f.framebufferTexture2D, "glFramebufferTexture2D");
        Load(f.checkFramebufferStatus, "glCheckFramebufferStatus");
        Load(f.clipControl, "glClipControl");
        Load(f.clearTexSubImage, "glClearTexSubImage");
        return f;
    }();
    return functions;
}

// Takes the largest of the three formats that does not exceed depthBits, so 30 gives 24 bits;
// anything below 24, even 0, gives 16.
GLenum DepthFormat(int depthBits) {
    if (depthBits >= 32) return GL_DEPTH_COMPONENT32;
    if (depthBits >= 24) return GL_DEPTH_COMPONENT24;
    return GL_DEPTH_COMPONENT16;
}

}  // namespace

std::unique_ptr<TopFirstTarget> TopFirstTarget::Create(int width, int height, int depthBits) {
    // GL returns null here without a current context, and in a core profile.
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (extensions == nullptr || width <= 0 || height <= 0) return nullptr;
    // The extensions are checked as well as the pointers, because eglGetProcAddress may return a
    // pointer for a function the context does not support.
    if (!HasEglExtension(extensions, "GL_ARB_framebuffer_object") ||
        !HasEglExtension(extensions, "GL_ARB_clip_control") || !HasEglExtension(extensions, "GL_ARB_clear_texture"))
        return nullptr;
    const TargetFunctions& gl = Functions();
    if (!gl.Complete()) return nullptr;

    // From here a failed step returns through the destructor, which unbinds the framebuffer and
    // deletes the names made so far.
    std::unique_ptr<TopFirstTarget> target(new TopFirstTarget());
    target->depthFormat_ = DepthFormat(depthBits);
    gl.genFramebuffers(1, &target->framebuffer_);
    if (!target->Allocate(width, height, target->colour_, target->depth_)) return nullptr;
    // Bind turns the rows by height_, so the size is stored first. Attach and the status check
    // work on the bound framebuffer, so they follow Bind.
    target->width_ = width;
    target->height_ = height;
    target->Bind();
    target->Attach();
    if (gl.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return nullptr;
    return target;
}

// Clip control is context state that unbinding the framebuffer does not undo. It goes back to GL's
// default here, or later drawing to a window would come out upside down.
TopFirstTarget::~TopFirstTarget() {
    const TargetFunctions& gl = Functions();
    if (framebuffer_ != 0) {
        gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.clipControl(GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
        gl.deleteFramebuffers(1, &framebuffer_);
        SetTargetRowsTopFirst(0);
    }
    if (colour_ != 0) glDeleteTextures(1, &colour_);
    if (depth_ != 0) glDeleteTextures(1, &depth_);
}

// Writes colour and depth only on success, so Resize still has its old textures after a false. The
// caller's 2D texture binding is restored either way.
bool TopFirstTarget::Allocate(int width, int height, unsigned& colour, unsigned& depth) const {
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint names[2] = {0, 0};
    glGenTextures(2, names);
    glBindTexture(GL_TEXTURE_2D, names[0]);
    // Unsized, so that Mesa keeps the layout the pixels are given in: blue,
    // green, red, alpha, as a window image holds them and a row is read out
    // by a plain copy. Asked for as RGBA8 it stores red first, and every read
    // turns each pixel (a whole 1280 x 720 frame: 0.5 ms against 0.15).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    // The unsized format leaves the channel sizes to the driver, so they are read back; a 4-4-4-4
    // texture, for one, is refused.
    GLint bits[4] = {0, 0, 0, 0};
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_RED_SIZE, &bits[0]);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_GREEN_SIZE, &bits[1]);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_BLUE_SIZE, &bits[2]);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &bits[3]);
    const bool eightBits = bits[0] == 8 && bits[1] == 8 && bits[2] == 8 && bits[3] == 8;
    glBindTexture(GL_TEXTURE_2D, names[1]);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(depthFormat_), width, height, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    if (glGetError() != GL_NO_ERROR || !eightBits) {
        glDeleteTextures(2, names);
        return false;
    }
    colour = names[0];
    depth = names[1];
    return true;
}

void TopFirstTarget::Bind() const {
    const TargetFunctions& gl = Functions();
    gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl.clipControl(GL_UPPER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    SetTargetRowsTopFirst(height_);
}

void TopFirstTarget::Attach() const {
    const TargetFunctions& gl = Functions();
    gl.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    gl.framebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
}

bool TopFirstTarget::Resize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (width == width_ && height == height_) return true;
    unsigned colour = 0, depth = 0;
    if (!Allocate(width, height, colour, depth)) return false;
    // The viewport and the scissor stay where they are in GL's terms, as
    // they do on a surface that is resized: their rows turn anew.
    int viewport[4], scissor[4];
    // Read while the rows are still turned by the old height, and set again once Bind has given
    // the new one.
    GetViewport(viewport);
    GetScissor(scissor);
    glDeleteTextures(1, &colour_);
    glDeleteTextures(1, &depth_);
    colour_ = colour;
    depth_ = depth;
    width_ = width;
    height_ = height;
    Bind();
    Attach();
    SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    SetScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    return true;
}

// Writes the textures directly, so the scissor, the colour mask and the bound framebuffer play no
// part. The rectangle must lie within the target: nothing clips it here, and GL rejects a region
// beyond the texture.
void TopFirstTarget::ClearRect(const WindowRect& rect, bool colour, bool depth) const {
    if (rect.Empty()) return;
    const int left = rect.left;
    const int width = rect.width;
    const int height = rect.height;
    const TargetFunctions& gl = Functions();
    // The rectangle's top edge is its first texture row: in a target 720 high, bottom 100 and
    // height 50 give row 570, and rows 570 to 619 are cleared.
    const int row = height_ - rect.bottom - height;
    if (colour) {
        GLfloat value[4] = {0, 0, 0, 0};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, value);
        gl.clearTexSubImage(colour_, 0, left, row, 0, width, height, 1, GL_RGBA, GL_FLOAT, value);
    }
    if (depth) {
        GLfloat value = 1;
        glGetFloatv(GL_DEPTH_CLEAR_VALUE, &value);
        gl.clearTexSubImage(depth_, 0, left, row, 0, width, height, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &value);
    }
}

}  // namespace platform
