#include "shell/picture_loading.h"

#include <cstdio>

#include "director/scene_state.h"
#include "platform/application.h"

namespace shell {

director::PictureLoad ReportExternalPicture(const pictures::ExternalLoadResult& result) {
    if (result.outcome == pictures::ExternalLoad::kLoaded) return director::PictureLoad::kLoaded;
    // Nothing the user must act on at the saver: one line for whoever reads the log.
    std::fprintf(stderr, "kxorb-saver: picture skipped: %s\n", result.message.c_str());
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
    services.finishPicture = [&library] {
        return ReportExternalPicture(library.FinishExternal(pictures::DecodeWait::kUntilDone));
    };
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
