#pragma once

#include <string>

#include "dialog/preview_drawing.h"
#include "dialog/preview_state.h"
#include "platform/gl_context.h"

class Fl_Gl_Window;

namespace dialog {

// The preview on the dialog: its own GL window over the band above the group
// box, its context, textures and state. Start, Stop and Frame are the
// dialog's show, hide and timer handlers' work. Without a usable OpenGL the
// band stays black and Start says so in one line on stderr.
class DialogPreview {
public:
    // Adds the band's window to the group being built (the dialog window):
    // `band` gives the client area and how many of its top rows the window
    // covers. The window stays hidden until Start.
    explicit DialogPreview(const PreviewBand& band);
    ~DialogPreview();
    DialogPreview(const DialogPreview&) = delete;
    DialogPreview& operator=(const DialogPreview&) = delete;

    // Set before Start when the display is known to offer no OpenGL.
    void SetUnavailable(const std::string& reason) { unavailable_ = reason; }

    // Makes the context and sets it up; true when frames can follow.
    bool Start();
    // Draws one frame with the state as it stands, then advances it.
    // Draws nothing when the preview is not running.
    void Frame();
    // Deletes the scroll texture, then the logotype's, then the context.
    void Stop();

    bool Running() const { return running_; }
    const PreviewState& State() const { return state_; }
    Fl_Gl_Window* Window() const;

private:
    class BandWindow;
    void Redraw();
    void Report(const std::string& problem);

    PreviewBand band_;
    BandWindow* window_ = nullptr;  // owned by the dialog window
    platform::GLContext context_;
    PreviewTextures textures_;
    PreviewState state_;  // kept across showings: the loop goes on where it was
    bool running_ = false;
    std::string unavailable_;
};

}  // namespace dialog
