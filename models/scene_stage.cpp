/*
 * Draws a scene and its text lines into the current GL context, either once over the whole drawing
 * or once per view. Pictures are prepared without GL, and the next drawing turns the preparation
 * into a texture before the models are given its name. In bounded mode DrawFrame computes the
 * frame's rectangles, has the clear history plan the clear, and returns early if the buffer
 * already shows the same frame; otherwise it clears, draws the models, then the text. The clear
 * history and the repeated-frame record describe earlier buffers, so both must be forgotten when
 * size or views change.
 */
#include "models/scene_stage.h"

#include <algorithm>
#include <cstring>

#include "models/episode_figures.h"
#include "models/materials.h"
#include "models/nozzle_projector.h"
#include "models/overlay_places.h"
#include "models/scene_view.h"
#include "platform/gl_renderer.h"
#include "platform/window_rows.h"

namespace models {

SceneStage::SceneStage(const config::Settings& settings, int width, int height)
    : width_(width),
      height_(height),
      countdownVisible_(settings.countDown),
      projector_(std::make_unique<NozzleProjector>()) {
    SetUpSceneView(width_, height_);
    SetUpLighting();
    BuildMaterialLists();
    mainQuadric_ = gluNewQuadric();
    secondQuadric_ = gluNewQuadric();
    geometry_.Build(mainQuadric_);
    figureGeometry_.Build(secondQuadric_);
    // The drawing back end keeps pointers to members of this stage, so it is filled in only once
    // both quadrics and both sets of geometry exist. Those pointers would dangle if a stage were
    // copied or moved, which the deleted copy operations prevent.
    gl_ = GlDrawing(GlDrawingObjects{mainQuadric_, secondQuadric_, &geometry_, &figureGeometry_});
    figures_ = std::make_unique<EpisodeFigures>();
    if (platform::CurrentRendererIsSoftware()) clearMode_ = ClearMode::kBounded;
}

// Needs the same context current as the constructor did, since the releases below make GL calls.
SceneStage::~SceneStage() {
    // The projector and the figures may hold GL objects of their own.
    projector_.reset();
    figures_.reset();
    geometry_.Release();
    figureGeometry_.Release();
    countdownFields_.Release();
    for (auto& fields : viewFields_) fields->Release();
    fpsLine_.Release();
    texture_.Delete();
    gluDeleteQuadric(secondQuadric_);
    gluDeleteQuadric(mainQuadric_);
}

void SceneStage::Resize(int width, int height) {
    width_ = width;
    height_ = height;
    // Forgotten here and not left to SetViews, which forgets only when the list changes. A stage
    // without views that is resized compares an empty list with an empty list and would keep
    // rectangles of the old size.
    clearHistory_.Forget();
    repeatedFrames_.Forget();
    SetViews({});
}

void SceneStage::SetViews(std::vector<StageView> views) {
    // One view over the whole drawing is no views at all: the plain path.
    if (views.size() == 1 && views[0].left == 0 && views[0].bottom == 0 && views[0].width == width_ &&
        views[0].height == height_)
        views.clear();
    // Field by field, because StageView has no equality operator. The four-iterator std::equal
    // below also compares the lengths, so a list that merely starts with the old views counts as
    // changed.
    const auto same = [](const StageView& a, const StageView& b) {
        return a.left == b.left && a.bottom == b.bottom && a.width == b.width && a.height == b.height;
    };
    if (!std::equal(views.begin(), views.end(), views_.begin(), views_.end(), same)) {
        clearHistory_.Forget();
        repeatedFrames_.Forget();
    }
    views_ = std::move(views);
    // Keeps viewFields_ one shorter than views_, as the first view uses countdownFields_. Three
    // views need two extra sets; going from three views to one releases both. Release comes before
    // pop_back so that the textures go while the context is current.
    const std::size_t extra = views_.size() > 1 ? views_.size() - 1 : 0;
    while (viewFields_.size() > extra) {
        viewFields_.back()->Release();
        viewFields_.pop_back();
    }
    while (viewFields_.size() < extra) viewFields_.push_back(std::make_unique<CountdownFields>());
    // With views, UseView sets viewport and projection before each is drawn. Without them no
    // drawing method does, so the whole-drawing view has to be set here and stays in force.
    if (views_.empty()) ResizeSceneView(width_, height_);
}

// The index must be below views_.size(); it is not checked. The viewport and projection stay as
// set here until the next call, so whatever is drawn next lands in this view.
void SceneStage::UseView(std::size_t index) const {
    const StageView& v = views_[index];
    SetSceneViewport(v.left, v.bottom, v.width, v.height);
}

// A default-constructed scene supplies the start picture and style. The marker counts are needed
// only by the frame step, so they are dropped here.
bool SceneStage::LoadFirstPicture(std::string& error) {
    const director::Scene start;
    director::PictureMarkerCounts markers;
    if (!PreparePicture(start.CurrentPicture, start.PictureStyle, markers, error)) return false;
    MakePictureTexture();
    return true;
}

pictures::ExternalLoadResult SceneStage::BeginExternalPicture(const std::string& path) {
    return library_.BeginExternal(path);
}

pictures::ExternalLoadResult SceneStage::FinishExternalPicture(pictures::DecodeWait wait) {
    return library_.FinishExternal(wait);
}

// On failure `markers` is left as the caller passed it, because the counts are written only after
// the library has succeeded.
bool SceneStage::PreparePicture(int picture, int style, director::PictureMarkerCounts& markers,
                                std::string& error) {
    if (library_.PrepareTexture(picture, style, error) == pictures::TexturePreparation::kFailed) return false;
    // NoPicture keeps the markers it finds; every other picture has its own.
    const pictures::PictureMarkers& found = library_.Markers();
    markers.markerPoints = found.markerPoints.count;
    markers.outlineVertices = pictures::OutlineVertexCount(found);
    return true;
}

// Takes the texture name as it is now, so MakePictureTexture must run first or the models get the
// previous picture's texture. The pointers are borrowed from the stage and valid only until its
// projector, figures or back end are replaced.
SceneDrawing SceneStage::Drawing() const {
    SceneDrawing drawing;
    drawing.calls = drawThrough_ != nullptr ? drawThrough_ : &gl_;
    drawing.figures = figures_.get();
    drawing.projector = projector_.get();
    drawing.picture = Picture();
    return drawing;
}

// glClear ignores the viewport, so this clears every view at once; only an enabled scissor test
// would limit it.
void SceneStage::ClearBuffers() const { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

void SceneStage::DrawScene(const director::Scene& scene) const {
    MakePictureTexture();
    if (views_.empty()) {
        models::DrawScene(scene, Drawing());
        return;
    }
    for (std::size_t i = 0; i < views_.size(); ++i) {
        UseView(i);
        models::DrawScene(scene, Drawing());
    }
}

void SceneStage::DrawOverlay(const FrameOverlay& overlay) {
    const bool fps = overlay.fpsLine != nullptr && overlay.fpsLine[0] != '\0';
    if (views_.empty()) {
        if (countdownVisible_) countdownFields_.Draw(overlay.countdownLine, width_, height_, textScale_);
        if (fps)
            fpsLine_.Draw(kHostLineLeft * textScale_, height_ - kHostLineFromBottom * textScale_, overlay.fpsLine, 1, 1,
                          0, width_, height_, textScale_);
        return;
    }
    for (std::size_t i = 0; i < views_.size(); ++i) DrawViewOverlay(i, overlay);
}

// Sets the view again, so it can run after all the scenes have been drawn, when the viewport is
// still that of the last view. View 0 draws from countdownFields_ and view 2, for example, from
// viewFields_[1].
void SceneStage::DrawViewOverlay(std::size_t i, const FrameOverlay& overlay) {
    const bool fps = overlay.fpsLine != nullptr && overlay.fpsLine[0] != '\0';
    const StageView& v = views_[i];
    UseView(i);
    if (countdownVisible_)
        (i == 0 ? countdownFields_ : *viewFields_[i - 1]).Draw(overlay.countdownLine, v.width, v.height, textScale_);
    if (fps && i == 0)
        fpsLine_.Draw(kHostLineLeft * textScale_, v.height - kHostLineFromBottom * textScale_, overlay.fpsLine, 1, 1, 0,
                      v.width, v.height, textScale_);
}

void SceneStage::DrawView(const director::Scene& scene, const FrameOverlay& overlay, std::size_t view) {
    if (view >= views_.size()) {
        DrawFrame(scene, overlay);
        return;
    }
    // This path records nothing, so a later DrawFrame must not match its record against frames
    // from before this one.
    repeatedFrames_.Forget();
    ClearBuffers();
    MakePictureTexture();
    UseView(view);
    models::DrawScene(scene, Drawing());
    DrawViewOverlay(view, overlay);
}

void SceneStage::DrawFrame(const director::Scene& scene, const FrameOverlay& overlay) {
    // Age 0 says the buffer's contents are unknown, which forces a full clear.
    DrawFrame(scene, overlay, 0);
}

void SceneStage::DrawFrame(const director::Scene& scene, const FrameOverlay& overlay, int backBufferAge) {
    lastRepeated_ = false;
    if (clearMode_ == ClearMode::kBounded && ownDrawing_) {
        // Only the models' own calls say what a frame draws: with other
        // bounds or another back end a frame is always drawn.
        const bool recorded = !sceneBounds_ && drawThrough_ == nullptr;
        // FrameBounds appends to the record, so last frame's words have to go first.
        record_.clear();
        const std::vector<PixelRect> bounds = FrameBounds(scene, overlay, recorded ? &record_ : nullptr);
        // Planned before the test for a repeat, so a frame that is then skipped has still been
        // through the clear history.
        lastClear_ = clearHistory_.Plan(bounds, backBufferAge, width_, height_, breakEven_);
        if (!recorded) {
            repeatedFrames_.Forget();
        } else if (repeatedFrames_.AlreadyShown(record_, backBufferAge)) {
            // Returns before any GL call and leaves the buffer untouched. The plan reported for it
            // is not full and has no rectangles, so LastClear shows that nothing was cleared.
            lastClear_ = ClearPlan{};
            lastClear_.full = false;
            lastClear_.changesKnown = true;
            lastRepeated_ = true;
            return;
        }
    } else {
        // Frames drawn this way are not entered in either history. Kept entries would make a later
        // bounded frame plan from buffers that have since been overdrawn.
        clearHistory_.Forget();
        repeatedFrames_.Forget();
        lastClear_ = ClearPlan{};
    }
    Clear(lastClear_);
    DrawScene(scene);
    DrawOverlay(overlay);
}

std::vector<PixelRect> SceneStage::FrameBounds(const director::Scene& scene, const FrameOverlay& overlay,
                                               DrawingRecord* record) const {
    std::vector<PixelRect> rects;
    const bool fps = overlay.fpsLine != nullptr && overlay.fpsLine[0] != '\0';
    // No views still means one pass of the loop, over a rectangle covering the whole drawing.
    const std::size_t count = views_.empty() ? 1 : views_.size();
    if (record != nullptr) {
        // The texture's name and which picture it holds: a name can come
        // back for another picture once the old texture is deleted.
        for (int word : {width_, height_, static_cast<int>(count), static_cast<int>(Picture().texture),
                         static_cast<int>(library_.Preparations())})
            RecordWord(*record, static_cast<std::uint32_t>(word));
    }
    for (std::size_t i = 0; i < count; ++i) {
        const PixelRect view = views_.empty()
                                   ? PixelRect{0, 0, width_, height_}
                                   : PixelRect{views_[i].left, views_[i].bottom, views_[i].width, views_[i].height};
        if (record != nullptr)
            for (int word : {view.left, view.bottom, view.width, view.height})
                RecordWord(*record, static_cast<std::uint32_t>(word));
        // A replacement bounds function gets no record, so the models' calls would be missing from
        // it; DrawFrame therefore passes a null record whenever one is set.
        for (const PixelRect& r : sceneBounds_ ? sceneBounds_(scene, view, width_, height_)
                                               : SceneBounds(scene, Picture(), view, width_, height_,
                                                             kDrawnBoundsMargin, record))
            rects.push_back(r);
        ViewText text;
        text.countdown = countdownVisible_;
        // A null line becomes an empty one, since a string made from a null pointer is undefined
        // behaviour.
        text.countdownLine = overlay.countdownLine != nullptr ? overlay.countdownLine : "";
        if (fps && i == 0) text.fpsLine = overlay.fpsLine;
        text.scale = textScale_;
        if (record != nullptr) {
            for (int word : {text.countdown ? 1 : 0, text.scale}) RecordWord(*record, static_cast<std::uint32_t>(word));
            for (std::string_view line : {text.countdownLine, text.fpsLine}) {
                // The length goes before the characters so that different pairs of lines can't
                // give the same words: "12" and "3" record 2,'1','2',1,'3', while "1" and "23"
                // record 1,'1',2,'2','3'.
                RecordWord(*record, static_cast<std::uint32_t>(line.size()));
                // Through unsigned char, so a byte such as 0xE9 is recorded as 0xE9 and not
                // sign-extended to 0xFFFFFFE9 where char is signed.
                for (char c : line) RecordWord(*record, static_cast<unsigned char>(c));
            }
        }
        for (const PixelRect& r : TextBounds(text, view, width_, height_)) rects.push_back(r);
    }
    return rects;
}

void SceneStage::Clear(const ClearPlan& plan) const {
    if (plan.full) {
        ClearBuffers();
        return;
    }
    // Where colour and depth share a rectangle (the usual case: the scene
    // hardly moves from frame to frame) one clear does both.
    struct RectClear {
        PixelRect rect;
        bool colour;
        bool depth;
    };
    std::vector<RectClear> clears;
    // Marks the depth rectangles already paired with a colour one, each at most once. With colour
    // A, B and depth B, C the result is three clears: A colour, B both, C depth.
    std::vector<bool> depthDone(plan.depth.size(), false);
    for (const PixelRect& r : plan.colour) {
        RectClear c{r, true, false};
        for (std::size_t k = 0; k < plan.depth.size() && !c.depth; ++k)
            if (!depthDone[k] && plan.depth[k] == r) depthDone[k] = c.depth = true;
        clears.push_back(c);
    }
    for (std::size_t k = 0; k < plan.depth.size(); ++k)
        if (!depthDone[k]) clears.push_back({plan.depth[k], false, true});

    // The caller's scissor box and enable state are saved here, because the fallback below changes
    // both.
    GLint box[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    const GLboolean scissorWas = glIsEnabled(GL_SCISSOR_TEST);
    bool scissored = false;
    for (const RectClear& c : clears) {
        // The target's own clear where it has one.
        if (rectClear_ && rectClear_(c.rect, c.colour, c.depth)) continue;
        // Enabled only at the first rectangle the target didn't clear itself; if it clears them
        // all, the scissor state is never touched and needs no restoring.
        if (!scissored) glEnable(GL_SCISSOR_TEST);
        scissored = true;
        platform::SetScissor(c.rect.left, c.rect.bottom, c.rect.width, c.rect.height);
        glClear((c.colour ? GL_COLOR_BUFFER_BIT : 0u) | (c.depth ? GL_DEPTH_BUFFER_BIT : 0u));
    }
    if (!scissored) return;
    // The saved box came straight from GL, so it goes back through glScissor directly and not
    // through platform::SetScissor.
    glScissor(box[0], box[1], box[2], box[3]);
    if (!scissorWas) glDisable(GL_SCISSOR_TEST);
}

}  // namespace models
