/*
 * Runs the preview animation in an OpenGL window on the dialog. Start makes the context, then the
 * textures, and sets running_ only once both steps succeed; Frame, Redraw and Stop depend on that
 * flag. Frame draws and then advances the state, while Redraw leaves it alone, so exposes don't
 * speed up the animation.
 */
#include "dialog/dialog_preview.h"

#include <cstdio>

#include <FL/Fl.H>
#include <FL/Fl_Gl_Window.H>
#include <FL/gl.h>

#include "platform/program_name.h"

namespace dialog {

// The band's GL window: an expose redraws the state as it stands; the
// frames themselves come from the dialog's timer. Having no children, it
// takes no focus and uses no input.
class DialogPreview::BandWindow : public Fl_Gl_Window {
public:
    BandWindow(DialogPreview& preview, int w, int h)
        : Fl_Gl_Window(0, 0, w, h), preview_(preview) {}
    void draw() override { preview_.Redraw(); }

private:
    DialogPreview& preview_;
};

DialogPreview::DialogPreview(const PreviewBand& band) : band_(band) {
    window_ = new BandWindow(*this, band.clientWidth, band.windowHeight);
    // An FLTK window's constructor makes it the current group; without end() the dialog's next
    // widgets would become children of the band.
    window_->end();
    platform::UseSaverPixelFormat(*window_);
    window_->hide();
}

// Stop uses window_ while the preview runs, so it must have run before the dialog window deletes
// the band.
DialogPreview::~DialogPreview() { Stop(); }

Fl_Gl_Window* DialogPreview::Window() const { return window_; }

void DialogPreview::Report(const std::string& problem) {
    std::fprintf(stderr, "%s: the dialog's preview stays black: %s\n", platform::kProgramName, problem.c_str());
}

bool DialogPreview::Start() {
    if (running_) return true;
    if (!unavailable_.empty()) {
        Report(unavailable_);
        return false;
    }
    if (!window_->can_do()) {
        Report("the display offers no OpenGL visual with 24-bit colour, double buffer and depth buffer");
        return false;
    }
    window_->show();
    if (!window_->shown()) {
        Report("its OpenGL window could not be made");
        return false;
    }
    context_ = platform::CreateGLContext(*window_);
    // glGetString returns null without a current context, so this also catches one that was made
    // but can't be used.
    if (!context_.context || !glGetString(GL_VERSION)) {
        platform::DestroyGLContext(context_);
        Report("no OpenGL context could be made on the dialog");
        return false;
    }
    std::string error;
    if (!SetUpPreview(band_, textures_, error)) {
        platform::DestroyGLContext(context_);
        Report(error);
        return false;
    }
    running_ = true;
    return true;
}

void DialogPreview::Frame() {
    if (!running_) return;
    // The timer calls this outside FLTK's draw(), so the context must be made current here.
    window_->make_current();
    DrawPreviewFrame(state_, textures_);
    AdvancePreview(state_);
    window_->swap_buffers();
}

void DialogPreview::Redraw() {
    if (running_) {
        DrawPreviewFrame(state_, textures_);
    } else {
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

void DialogPreview::Stop() {
    if (!running_) return;
    running_ = false;
    // Texture deletion acts on the current context, so this has to come first and the context has
    // to go last.
    window_->make_current();
    DeletePreviewTextures(textures_);
    platform::DestroyGLContext(context_);
}

}  // namespace dialog
