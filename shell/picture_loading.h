#pragma once

#include <string>

#include "director/picture_service.h"
#include "pictures/picture_library.h"

namespace shell {

// Reports an external picture's load and says how the frame goes on: a
// picture that cannot be shown, for whatever reason (gone, not a regular
// file, unreadable, not a JPEG, damaged, too big, too slow), is passed over
// with one line on stderr naming the file and why, and the scene chooses
// again. Nothing a user's picture folder holds shows a box over the saver or
// ends it.
director::PictureLoad ReportExternalPicture(const pictures::ExternalLoadResult& result);

// A picture that can't be shown, by `message` ("NAME: why"): one line on
// stderr, as for a file, and the scene chooses again.
void ReportPictureSkipped(const std::string& message);

// The first picture texture, made before the first frame, that could not be
// loaded (a built-in bitmap missing or unreadable): the standard error box.
void ReportPictureTextureFailure(const std::string& message);

}  // namespace shell
