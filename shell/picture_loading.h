#pragma once

#include <string>

#include "director/picture_service.h"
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

}  // namespace shell
