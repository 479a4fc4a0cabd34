#include "models/scene_stage.h"

#include "director/picture_selectors.h"
#include "models/episode_figures.h"
#include "models/materials.h"
#include "models/nozzle_projector.h"
#include "models/scene_view.h"

namespace models {

namespace {

// The frame-rate line's place: bottom-left, clear of the edge.
constexpr int kFpsLeft = 16;
constexpr int kFpsFromBottom = 29;

}  // namespace

SceneStage::SceneStage(const StageOptions& options)
    : width_(options.width),
      height_(options.height),
      countdownVisible_(options.countdownVisible),
      jitter_(DrawingJitterSeed(options.sceneSeed)),
      projector_(std::make_unique<NozzleProjector>()) {
    SetUpSceneView(width_, height_);
    SetUpLighting();
    BuildMaterialLists();
    mainQuadric_ = gluNewQuadric();
    secondQuadric_ = gluNewQuadric();
    geometry_.Build(mainQuadric_);
    auto figures = std::make_unique<EpisodeFigures>();
    figures->Build(secondQuadric_);
    figures_ = std::move(figures);
}

SceneStage::~SceneStage() {
    // The projector and the figures may hold GL objects of their own.
    projector_.reset();
    figures_.reset();
    geometry_.Release();
    countdownFields_.Release();
    fpsLine_.Release();
    texture_.Delete();
    gluDeleteQuadric(secondQuadric_);
    gluDeleteQuadric(mainQuadric_);
}

void SceneStage::Resize(int width, int height) {
    width_ = width;
    height_ = height;
    ResizeSceneView(width, height);
}

bool SceneStage::LoadFirstPicture(std::string& error) {
    return ReloadPictureTexture(director::Scene{}, error);
}

pictures::ExternalLoadResult SceneStage::LoadExternalPicture(const std::string& path) {
    return library_.LoadExternal(path);
}

pictures::ExternalLoadResult SceneStage::BeginExternalPicture(const std::string& path) {
    return library_.BeginExternal(path);
}

pictures::ExternalLoadResult SceneStage::FinishExternalPicture() { return library_.FinishExternal(); }

bool SceneStage::ReloadPictureTexture(const director::Scene& scene, std::string& error) {
    // A decode begun for an external picture that is not the one loaded now
    // (the scene moved on) is of no use any more.
    if (scene.CurrentPicture != director::kExternalPicture) library_.AbandonExternal();
    return pictures::ReloadPictureTexture(library_, texture_, scene.CurrentPicture, scene.PictureStyle, error);
}

SceneDrawing SceneStage::Drawing() {
    SceneDrawing drawing;
    drawing.mainQuadric = mainQuadric_;
    drawing.secondQuadric = secondQuadric_;
    drawing.jitter = &jitter_;
    drawing.figures = figures_.get();
    drawing.projector = projector_.get();
    drawing.geometry = &geometry_;
    drawing.picture = Picture();
    return drawing;
}

void SceneStage::ClearBuffers() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

void SceneStage::DrawScene(const director::Scene& scene) { models::DrawScene(scene, Drawing()); }

void SceneStage::DrawOverlay(const FrameOverlay& overlay) {
    if (countdownVisible_) countdownFields_.Draw(overlay.countdownLine, width_, height_);
    if (overlay.fpsLine != nullptr && overlay.fpsLine[0] != '\0')
        fpsLine_.Draw(kFpsLeft, height_ - kFpsFromBottom, overlay.fpsLine, 1, 1, 0, width_, height_);
}

void SceneStage::DrawFrame(const director::Scene& scene, const FrameOverlay& overlay) {
    ClearBuffers();
    DrawScene(scene);
    DrawOverlay(overlay);
}

}  // namespace models
