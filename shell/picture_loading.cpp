#include "shell/picture_loading.h"

#include <cstdio>

#include "platform/application.h"
#include "platform/message_box.h"

namespace shell {

director::PictureLoad ReportExternalPicture(const pictures::ExternalLoadResult& result) {
    switch (result.outcome) {
        case pictures::ExternalLoad::kLoaded:
            return director::PictureLoad::kLoaded;
        case pictures::ExternalLoad::kRejected:
            platform::MessageBox(kPictureErrorCaption, result.message, platform::MessageIcon::Error);
            return director::PictureLoad::kRejected;
        case pictures::ExternalLoad::kSkipped:
            // Nothing the user must act on: one line for whoever reads the log.
            std::fprintf(stderr, "kxorb-saver: picture skipped: %s\n", result.message.c_str());
            return director::PictureLoad::kFailed;
        case pictures::ExternalLoad::kFailed:
            break;
    }
    platform::Application.ShowException(platform::Exception(result.message));
    return director::PictureLoad::kFailed;
}

void ReportPictureTextureFailure(const std::string& message) {
    platform::Application.ShowException(platform::Exception(message));
}

}  // namespace shell
