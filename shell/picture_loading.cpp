#include "shell/picture_loading.h"

#include <cstdio>

#include "platform/application.h"
#include "platform/printable_text.h"
#include "platform/program_name.h"

namespace shell {

director::PictureLoad ReportExternalPicture(const pictures::ExternalLoadResult& result) {
    if (result.outcome == pictures::ExternalLoad::kLoaded) return director::PictureLoad::kLoaded;
    if (result.outcome == pictures::ExternalLoad::kPending) return director::PictureLoad::kPending;
    ReportPictureSkipped(result.message);
    return director::PictureLoad::kFailed;
}

void ReportPictureSkipped(const std::string& message) {
    // Nothing the user must act on at the saver: one line for whoever reads the log.
    // The message holds the file's name: whatever bytes it has, one line.
    std::fprintf(stderr, "%s: picture skipped: %s\n", platform::kProgramName,
                 platform::PrintableText(message).c_str());
}

void ReportPictureTextureFailure(const std::string& message) {
    platform::Application.ShowException(platform::Exception(message));
}

}  // namespace shell
