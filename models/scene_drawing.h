#pragma once

#include "director/random.h"
#include "director/scene_state.h"
#include "models/model_drawing.h"
#include "models/picture_projector.h"
#include "models/projected_picture.h"

namespace models {

// The figures of the two episodes, drawn before the robot, each through the
// drawing it is given (the second quadric's shapes).
class FigureDrawer {
public:
    virtual ~FigureDrawer() = default;

    // While gunnerStage is 4 or more.
    virtual void DrawHoistTube(const director::Scene& scene, ModelDrawing& drawing) = 0;
    // While gunnerEpisode is set: the first gunner, or all four from stage 4.
    virtual void GunnerModel(const director::Scene& scene, director::FigureState gunner, ModelDrawing& drawing,
                             director::Random& jitter) = 0;
    // Every frame, episode or not.
    // The rival's face shows the scene's picture (RIVALFACE once it entered).
    virtual void RivalModel(const director::Scene& scene, const ProjectedPicture& picture,
                            ModelDrawing& drawing) = 0;
};

// What drawing a frame needs besides the scene: where the calls go (GL, or
// the bounds), the figures and the projection.
struct SceneDrawing {
    ModelDrawing* calls = nullptr;         // the back end every model draws through
    FigureDrawer* figures = nullptr;       // null: no figures are drawn
    PictureProjector* projector = nullptr; // null: no picture projection is drawn
    ProjectedPicture picture;              // the picture texture and its markers
};

// Draws one frame of the scene in its fixed order: hoist tube, gunners,
// rival, then the robot (twice in the duel state, one half each call), each
// a figure of its own (ModelDrawing::EndFigure after each).
// Reads the scene only: the drawing's random numbers start from
// scene.drawingRandom each time, so the same scene draws the same pixels,
// and its bounds are those of the very numbers it draws with.
// Returns that generator as the drawing left it (the step has already moved
// the scene's on by as many). The modelview matrix is left as found.
director::Random DrawScene(const director::Scene& scene, const SceneDrawing& drawing);

}  // namespace models
