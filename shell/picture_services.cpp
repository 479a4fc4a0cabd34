/*
 * Supplies the scene's pictures, through the stage for a drawn run or through a library of its own
 * for a run without a window. Both take file names from a PictureFiles, whose Count must be asked
 * before an index is used. BeginExternal starts a file's load and FinishExternal gives its
 * outcome, while PrepareTexture makes a picture's texture ready and fills in the marker counts.
 * Failures are reported here, so the caller only gets the result.
 */
#include "shell/picture_services.h"

#include <cstdio>

#include "director/scene_state.h"
#include "pictures/picture_folder.h"
#include "shell/picture_loading.h"
#include "platform/printable_text.h"
#include "platform/program_name.h"

namespace shell {

PictureFiles::PictureFiles(const config::Settings& settings, pictures::DecodeWait wait) : wait_(wait) {
    if (!settings.usePics) return;
    // The listing starts only if a directory is left after normalising; otherwise no folder is
    // read.
    const std::string directory = pictures::NormalDirectory(settings.pictureDirectory);
    if (!directory.empty()) listing_.Start(directory);
}

int PictureFiles::Count() {
    if (!listing_.Ready(wait_ == pictures::DecodeWait::kUntilDone)) return 0;
    if (!listing_.Problem().empty()) {
        if (!saidProblem_) {
            saidProblem_ = true;
            std::fprintf(stderr, "%s: no pictures of your own: %s\n", platform::kProgramName,
                         platform::PrintableText(listing_.Problem()).c_str());
        }
        return 0;
    }
    // Looked at on each call, since the state can pass: once enough reads have returned, the files
    // are offered again. The flag stays set, so a second stall is not announced.
    if (pictures::StuckPictureThreads() >= pictures::kMaxStuckPictureThreads) {
        if (!saidStuck_) {
            saidStuck_ = true;
            std::fprintf(stderr,
                         "%s: the picture folder has stopped answering (%d reads still waiting): "
                         "no pictures of your own until one returns\n",
                         platform::kProgramName, pictures::StuckPictureThreads());
        }
        return 0;
    }
    return static_cast<int>(listing_.Files().size());
}

StagePictures::StagePictures(models::SceneStage& stage, const config::Settings& settings, pictures::DecodeWait wait)
    : stage_(stage), files_(settings, wait), wait_(wait) {}

// `fileIndex` must be below the last Count: Path does not check it.
director::PictureLoad StagePictures::BeginExternal(int fileIndex) {
    return ReportExternalPicture(stage_.BeginExternalPicture(files_.Path(fileIndex)));
}

// When the wait is not kUntilDone this can give kPending, and the load is asked for again in a
// later frame.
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
    // A newly made Scene holds the picture and style a run begins with, so the check needs no copy
    // of those values.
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
    // Only kFailed ends here; any other outcome goes on to the markers.
    if (library_.PrepareTexture(picture, style, error) == pictures::TexturePreparation::kFailed) {
        ReportPictureSkipped(error);
        return false;
    }
    // The library's markers are read after the texture is prepared, so that they belong to this
    // picture.
    const pictures::PictureMarkers& found = library_.Markers();
    markers.markerPoints = found.markerPoints.count;
    markers.outlineVertices = pictures::OutlineVertexCount(found);
    return true;
}

}  // namespace shell
