/*
 * Runs the frame step's picture loads, drawing and showing on the stage, and leaves boxes and
 * presenting to the host. Both halves of an external load, begin and finish, pass their results
 * through one report, so either can end in a message box.
 */
#include "shell/stage_frame_hooks.h"

#include "director/scene_director.h"
#include "shell/picture_loading.h"

namespace shell {

StageFrameHooks::StageFrameHooks(models::SceneStage& stage, const director::SceneSettings& settings,
                                 StageHost& host)
    : stage_(stage), settings_(settings), host_(host) {}

void StageFrameHooks::ClearBuffers() { stage_.ClearBuffers(); }

director::PictureLoad StageFrameHooks::LoadExternalPicture(int fileIndex) {
    return Report(stage_.BeginExternalPicture(settings_.pictureFiles[static_cast<std::size_t>(fileIndex)]));
}

director::PictureLoad StageFrameHooks::FinishExternalPicture() {
    return Report(stage_.FinishExternalPicture());
}

// A loaded picture returns before any host call. For a rejected one the host must step aside
// before the box appears; after each other outcome it is told last, since a box may have taken the
// GL context.
director::PictureLoad StageFrameHooks::Report(const pictures::ExternalLoadResult& result) {
    if (result.outcome == pictures::ExternalLoad::kLoaded) return director::PictureLoad::kLoaded;
    if (result.outcome == pictures::ExternalLoad::kRejected) host_.BeforeClosingBox();
    const director::PictureLoad load = ReportExternalPicture(result);
    host_.AfterMessageBox();
    return load;
}

bool StageFrameHooks::ReloadPictureTexture(const director::Scene& scene) {
    std::string error;
    if (stage_.ReloadPictureTexture(scene, error)) return true;
    ReportPictureTextureFailure(error);
    host_.AfterMessageBox();
    return false;
}

void StageFrameHooks::DrawScene(const director::Scene& scene) { stage_.DrawScene(scene); }

void StageFrameHooks::Swap() {
    models::FrameOverlay overlay;
    // Until Attach is called, the overlay keeps its default countdown line.
    if (director_ != nullptr) overlay.countdownLine = director_->CountdownLine();
    overlay.fpsLine = host_.FpsLine();
    stage_.DrawOverlay(overlay);
    host_.Present();
}

}  // namespace shell
