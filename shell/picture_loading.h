#pragma once

#include <string>

#include "director/frame_hooks.h"
#include "director/headless_run.h"
#include "pictures/picture_library.h"

namespace shell {

// Reports an external picture's load and says how the frame goes on: a
// picture that cannot be shown, for whatever reason (gone, not a regular
// file, unreadable, not a JPEG, damaged, too big, too slow), is passed over
// with one line on stderr naming the file and why, and the scene chooses
// again. Nothing a user's picture folder holds shows a box over the saver or
// ends it.
director::PictureLoad ReportExternalPicture(const pictures::ExternalLoadResult& result);

// A picture texture that could not be loaded (a built-in bitmap missing or
// unreadable): the standard error box.
void ReportPictureTextureFailure(const std::string& message);

// Pictures for a run without a window: external files are decoded into the
// library between the choice and the load, as the window decodes them (the
// load waits for the decode's end, so the trace does not depend on the
// machine's speed), and reported as above, and each texture reload fails or
// succeeds as the window's would, without making texture pixels that nothing
// uploads. The library must outlive the run.
director::HeadlessServices HeadlessPictureServices(pictures::PictureLibrary& library);

}  // namespace shell
