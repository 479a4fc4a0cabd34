#pragma once

#include <string>

namespace dialog {

// Makes the configuration dialog as the program's main form (configure
// mode), to be shown by the application's loop. When `previewProblem` is not
// empty the display offers no OpenGL, and the dialog's preview stays black
// for that reason.
void CreateSettingsDialog(const std::string& previewProblem);

}  // namespace dialog
