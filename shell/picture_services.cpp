#include "shell/picture_services.h"

#include <cstdio>

#include "director/scene_state.h"
#include "shell/picture_loading.h"
#include "platform/program_name.h"

namespace shell {

PictureFiles::PictureFiles(const config::Settings& settings) {
    if (settings.usePics) files_.Follow(pictures::NormalDirectory(settings.pictureDirectory));
}

int PictureFiles::Count() {
    if (!checked_) {
        checked_ = true;
        try {
            if (!files_.Directory().empty()) pictures::CheckDirectoryOpens(files_.Directory());
        } catch (const pictures::DirectoryError& error) {
            std::fprintf(stderr, "%s: no pictures of your own: %s\n", platform::kProgramName, error.what());
            files_.Forget();
        }
    }
    return static_cast<int>(files_.Files().size());
}

const std::string& PictureFiles::Path(int index) { return files_.Files()[static_cast<std::size_t>(index)]; }

StagePictures::StagePictures(models::SceneStage& stage, const config::Settings& settings, pictures::DecodeWait wait)
    : stage_(stage), files_(settings), wait_(wait) {}

director::PictureLoad StagePictures::BeginExternal(int fileIndex) {
    return ReportExternalPicture(stage_.BeginExternalPicture(files_.Path(fileIndex)));
}

director::PictureLoad StagePictures::FinishExternal() {
    return ReportExternalPicture(stage_.FinishExternalPicture(wait_));
}

bool StagePictures::PrepareTexture(int picture, int style, director::PictureMarkerCounts& markers) {
    std::string error;
    if (stage_.PreparePicture(picture, style, markers, error)) return true;
    ReportPictureSkipped(error);
    return false;
}

bool LibraryPictures::LoadFirstPicture() {
    const director::Scene start;
    std::string error;
    if (library_.PrepareTexture(start.CurrentPicture, start.PictureStyle, error) == pictures::TexturePreparation::kFailed) {
        ReportPictureTextureFailure(error);
        return false;
    }
    return true;
}

director::PictureLoad LibraryPictures::BeginExternal(int fileIndex) {
    return ReportExternalPicture(library_.BeginExternal(files_.Path(fileIndex)));
}

director::PictureLoad LibraryPictures::FinishExternal() {
    return ReportExternalPicture(library_.FinishExternal(pictures::DecodeWait::kUntilDone));
}

bool LibraryPictures::PrepareTexture(int picture, int style, director::PictureMarkerCounts& markers) {
    std::string error;
    if (library_.PrepareTexture(picture, style, error) == pictures::TexturePreparation::kFailed) {
        ReportPictureSkipped(error);
        return false;
    }
    const pictures::PictureMarkers& found = library_.Markers();
    markers.markerPoints = found.markerPoints.count;
    markers.outlineVertices = pictures::OutlineVertexCount(found);
    return true;
}

}  // namespace shell
