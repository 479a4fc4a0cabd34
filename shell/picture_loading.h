#pragma once

#include <string>

#include "director/frame_hooks.h"
#include "director/headless_run.h"
#include "pictures/picture_library.h"

namespace shell {

// The caption of the box a rejected external picture shows.
constexpr const char* kPictureErrorCaption = "KXORBUSS - Error";

// Reports an external picture's load as the saver does and says how the
// frame goes on: a file the JPEG decoder rejected shows the decoder's message
// in an error box captioned kPictureErrorCaption (the saver then closes); a
// file that could not be opened or read shows in the standard error box and
// the saver goes on with the next frame; a good picture too big to decode is
// passed over in the same way with one line on stderr naming it.
director::PictureLoad ReportExternalPicture(const pictures::ExternalLoadResult& result);

// A picture texture that could not be loaded (a built-in bitmap missing or
// unreadable): the standard error box.
void ReportPictureTextureFailure(const std::string& message);

// Pictures for a run without a window: external files are decoded into the
// library between the choice and the load, as the window decodes them, and
// reported as above (a rejected file closes the run), and each texture
// reload fails or succeeds as the window's would, without making texture
// pixels that nothing uploads. The library must outlive the run.
director::HeadlessServices HeadlessPictureServices(pictures::PictureLibrary& library);

}  // namespace shell
