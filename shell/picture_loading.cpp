#include "shell/picture_loading.h"

#include <cstdio>

#include "director/scene_state.h"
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

director::HeadlessServices HeadlessPictureServices(pictures::PictureLibrary& library) {
    director::HeadlessServices services;
    // Decoded between the choice and the load, as the window does.
    services.loadPicture = [&library](const std::string& path) {
        return ReportExternalPicture(library.BeginExternal(path));
    };
    services.finishPicture = [&library] { return ReportExternalPicture(library.FinishExternal()); };
    services.reloadTexture = [&library](const director::Scene& scene) {
        std::string error;
        if (library.CheckTexture(scene.CurrentPicture, error) !=
            pictures::TexturePreparation::kFailed) {
            return true;
        }
        ReportPictureTextureFailure(error);
        return false;
    };
    return services;
}

}  // namespace shell
