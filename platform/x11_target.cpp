/*
 * Creates the software target first, because the renderer can only be asked about once a context
 * is current, and falls back to EGL.
 */
#include "platform/x11_target.h"

#include "platform/egl_window.h"
#include "platform/gl_renderer.h"
#include "platform/software_window_gl.h"

namespace platform {

std::unique_ptr<PresentTarget> CreateX11Target(_XDisplay* display, unsigned long window, DrawingSize loadFor,
                                               std::string& error) {
    std::string softwareError;
    std::unique_ptr<SoftwareWindowGl> software = SoftwareWindowGl::Create(display, window, loadFor, softwareError);
    if (software && CurrentRendererIsSoftware()) return software;
    // Released before EGL makes its own target for the same window.
    software.reset();
    return EglWindow::Create(display, window, loadFor, error);
}

}  // namespace platform
