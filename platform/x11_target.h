#pragma once

#include <memory>
#include <string>

#include "platform/display_check.h"
#include "platform/present_target.h"

struct _XDisplay;

namespace platform {

// The target the saver's frames are drawn into for `window` on X11, its
// context current: on a software rasterizer (platform/gl_renderer.h) the
// offscreen buffer that copies only what changed into the window
// (platform/software_window_gl.h), elsewhere (a GPU driver, or a window whose
// pixels that path can't write) EGL's window surface
// (platform/egl_window.h). The GL driver is loaded for a drawing of
// `loadFor` (llvmpipe's threads). null and one line in `error` when neither
// can be made.
std::unique_ptr<PresentTarget> CreateX11Target(_XDisplay* display, unsigned long window, DrawingSize loadFor,
                                               std::string& error);

}  // namespace platform
