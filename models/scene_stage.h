#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <GL/glu.h>

#include "config/settings.h"

#include "director/picture_service.h"
#include "director/scene_state.h"
#include "models/clear_plan.h"
#include "models/repeated_frames.h"
#include "models/countdown_fields.h"
#include "models/drawn_bounds.h"
#include "models/figure_geometry.h"
#include "models/gl_drawing.h"
#include "models/picture_projector.h"
#include "models/projected_picture.h"
#include "models/robot_geometry.h"
#include "models/scene_drawing.h"
#include "pictures/picture_library.h"
#include "pictures/picture_texture.h"
#include "platform/text_line_cache.h"

namespace models {

// A part of the drawing that shows the scene on its own, at its own aspect:
// one monitor of a window that spans several. GL window coordinates, in
// pixels from the drawing's bottom-left corner.
struct StageView {
    int left = 0;
    int bottom = 0;
    int width = 0;
    int height = 0;
};

// Text a host draws over the frame besides the countdown: the window's
// frame-rate line, bottom-left. Null or empty: none.
struct FrameOverlay {
    const char* countdownLine = "";
    const char* fpsLine = nullptr;
};

// Everything a drawn scene needs in one GL context, set up in the order the
// scene relies on: the view, the light, the material lists, the quadrics,
// the robot's geometry lists; then the picture library with its texture and
// markers, the countdown lines, and the projector and figure drawer (the
// episodes' figures from the start). Drawing reads the scene and changes
// nothing, here or in the scene: a frame can be drawn again at any time. The saver window, the
// recorder and the render tests each make one and draw through it.
//
// Made and destroyed with its context current; everything GL it made goes
// with it.
class SceneStage {
public:
    // The settings decide whether the countdown lines are drawn; width and
    // height are the drawing's size in pixels.
    SceneStage(const config::Settings& settings, int width, int height);
    ~SceneStage();
    SceneStage(const SceneStage&) = delete;
    SceneStage& operator=(const SceneStage&) = delete;

    // The drawing size changed: viewport and projection anew, one view over
    // the whole drawing.
    void Resize(int width, int height);

    // Shows the scene in each of these parts of the drawing instead (the
    // monitors a window spans): each frame is drawn once per view, the same
    // scene at each view's aspect, with the countdown in each view's top-left
    // corner and the host's line in the first view. An empty list is one view
    // over the whole drawing. The context must be current.
    void SetViews(std::vector<StageView> views);

    // The countdown and host lines at `scale` pixels a font pixel and their
    // places scale times as far in: 2 on a screen of 192 dots per inch or
    // more, or a Wayland output of scale 2; 1 (the default) elsewhere.
    void SetTextScale(int scale) { textScale_ = scale < 1 ? 1 : scale; }
    int TextScale() const { return textScale_; }
    const std::vector<StageView>& Views() const { return views_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // --- Pictures. Chosen by the frame step; their texture made by the drawing. ---

    // The first picture texture, made when the scene is first shown (the
    // scene's start selector, "TITLE"); the context must be current. false
    // with the reason when the built-in bitmap cannot be loaded.
    bool LoadFirstPicture(std::string& error);

    // Decodes an external picture file onto the canvas, in two halves with
    // the decoding on another thread between them (PictureLibrary::
    // BeginExternal, FinishExternal).
    pictures::ExternalLoadResult BeginExternalPicture(const std::string& path);
    pictures::ExternalLoadResult FinishExternalPicture(pictures::DecodeWait wait);

    // The picture texture's pixels and marker scan for `picture` and
    // `style`, made without GL, and the counts of what the scan holds; the
    // next drawing makes the texture from them. false with the reason when
    // the bitmap can't be loaded (the texture to come stays the one before).
    bool PreparePicture(int picture, int style, director::PictureMarkerCounts& markers, std::string& error);

    // Makes the picture texture from the last preparation if no drawing has
    // yet: every drawing does this before it draws. The context must be
    // current.
    void MakePictureTexture() const { texture_.Follow(library_); }

    const pictures::PictureLibrary& Pictures() const { return library_; }
    ProjectedPicture Picture() const { return {texture_.Name(), &library_.Markers()}; }

    // --- Drawing. Reads the scene only. ---

    // A whole frame: clear, the scene in each view, then the countdown and
    // the host's line. The same scene and overlay give the same pixels.
    // Clears the whole drawing.
    void DrawFrame(const director::Scene& scene, const FrameOverlay& overlay);

    // The same frame into a back buffer that shows the frame this stage drew
    // `backBufferAge` frames before (1: the previous one; 0: contents unknown,
    // cleared whole). In the bounded clear mode only what that frame and
    // this one draw is cleared: colour where either drew, depth where this
    // one draws, each rectangle by the target's own clear where UseRectClears
    // gave one, else as a scissored glClear. The pixels are those of a full
    // clear. Anything drawn into the buffer other than by this stage, a
    // resize and other views make the next frame clear whole.
    void DrawFrame(const director::Scene& scene, const FrameOverlay& overlay, int backBufferAge);

    // Bounded clears pay only on a software renderer
    // (platform/gl_renderer.h), which fills every cleared pixel on the CPU;
    // they are the default there and full clears elsewhere.
    void SetClearMode(ClearMode mode) { clearMode_ = mode; }
    // Above this share of the drawing (colour and depth together) a full
    // clear is the cheaper; 1 or more: bounded whatever the area.
    void SetClearBreakEven(double share) { breakEven_ = share; }
    ClearMode GetClearMode() const { return clearMode_; }

    // The window rectangles a frame of this scene and overlay can change,
    // every view's (SceneBounds and TextBounds). `record`, where given, gets
    // all that the frame's pixels come from: the views, the models' calls,
    // the picture texture and the text lines.
    std::vector<PixelRect> FrameBounds(const director::Scene& scene, const FrameOverlay& overlay,
                                       DrawingRecord* record = nullptr) const;

    // How the last frame was cleared. A frame whose pixels the buffer already
    // held (the same as the frames before it, RepeatedFrames) was not drawn:
    // it clears nothing and changes nothing.
    const ClearPlan& LastClear() const { return lastClear_; }
    bool LastFrameRepeated() const { return lastRepeated_; }

    // Replaces SceneBounds (null: back to it); a function that gives too
    // little shows stale pixels, which the pixel tests rely on to prove they
    // can see them.
    using SceneBoundsFunction =
        std::function<std::vector<PixelRect>(const director::Scene&, const PixelRect& view, int width, int height)>;
    void UseSceneBounds(SceneBoundsFunction bounds) { sceneBounds_ = std::move(bounds); }

    // Clears a rectangle of colour and or depth to the clear values by the
    // target's own means (a presenting buffer of textures fills them as
    // memory; on llvmpipe a scissored glClear is drawn as a quad); false: not
    // done, a scissored glClear does it. Null: always glClear.
    using RectClearFunction = std::function<bool(const PixelRect& rect, bool colour, bool depth)>;
    void UseRectClears(RectClearFunction clear) { rectClear_ = std::move(clear); }

    // One view's frame alone, cleared and drawn with its own countdown (and
    // the host's line in the first): for hosts whose views are drawings of
    // their own, one surface a monitor, each the size of its view at (0, 0).
    // With no views it is DrawFrame.
    void DrawView(const director::Scene& scene, const FrameOverlay& overlay, std::size_t view);

    // The pieces of DrawFrame.
    void ClearBuffers() const;
    void DrawScene(const director::Scene& scene) const;
    void DrawOverlay(const FrameOverlay& overlay);

    // --- Plug points and the tools the models draw with. ---

    // The picture projection (the robot's own nozzle projections unless
    // replaced) and the episodes' figures; null draws none.
    // Any other drawing than the built-in one has no known bounds: its frames
    // clear whole.
    void UseProjector(std::unique_ptr<PictureProjector> projector) {
        ownDrawing_ = false;
        projector_ = std::move(projector);
    }
    void UseFigures(std::unique_ptr<FigureDrawer> figures) {
        ownDrawing_ = false;
        figures_ = std::move(figures);
    }
    PictureProjector* Projector() const { return projector_.get(); }
    FigureDrawer* Figures() const { return figures_.get(); }

    GLUquadric* MainQuadric() const { return mainQuadric_; }
    GLUquadric* SecondQuadric() const { return secondQuadric_; }
    const RobotGeometry& Geometry() const { return geometry_; }
    // The quadrics and display lists the stage's GL drawing takes its shapes from.
    const GlDrawingObjects& GlObjects() const { return gl_.Objects(); }

    // Frames are drawn through this back end instead of the stage's own GL
    // calls (null: back to them), while their bounds still come from the
    // models as they are written. A back end that draws other than the models
    // say (a test's drift) shows where the bounds then miss the drawing.
    void DrawThrough(ModelDrawing* drawing) { drawThrough_ = drawing; }

    // What DrawScene hands the models.
    SceneDrawing Drawing() const;

private:
    void UseView(std::size_t index) const;
    void Clear(const ClearPlan& plan) const;

    void DrawViewOverlay(std::size_t index, const FrameOverlay& overlay);

    int width_;
    int height_;
    bool countdownVisible_;
    int textScale_ = 1;
    GLUquadric* mainQuadric_ = nullptr;    // the robot and its projections
    GLUquadric* secondQuadric_ = nullptr;  // the hoist tube and the figures
    RobotGeometry geometry_;
    FigureGeometry figureGeometry_;
    mutable GlDrawing gl_{GlDrawingObjects{}};
    ModelDrawing* drawThrough_ = nullptr;
    pictures::PictureLibrary library_;  // the canvas, the markers, the staging buffer
    // A cache of what the step prepared, made when a drawing first needs it.
    mutable pictures::PictureTexture texture_;
    CountdownFields countdownFields_;
    platform::CachedTextLine fpsLine_;
    std::vector<StageView> views_;  // empty: the whole drawing
    // The countdown of the views after the first, each kept as its own
    // textures (a line's texture is made for one view width).
    std::vector<std::unique_ptr<CountdownFields>> viewFields_;
    std::unique_ptr<PictureProjector> projector_;
    std::unique_ptr<FigureDrawer> figures_;
    bool ownDrawing_ = true;  // the built-in projector and figures, whose bounds SceneBounds knows
    ClearMode clearMode_ = ClearMode::kFull;
    double breakEven_ = kBoundedClearBreakEven;
    ClearHistory clearHistory_;
    RepeatedFrames repeatedFrames_;
    DrawingRecord record_;  // this frame's, its memory kept from frame to frame
    ClearPlan lastClear_;
    bool lastRepeated_ = false;
    SceneBoundsFunction sceneBounds_;
    RectClearFunction rectClear_;
};

}  // namespace models
