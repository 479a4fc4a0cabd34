#pragma once

#include <GL/glu.h>

#include "director/random.h"
#include "director/scene_state.h"
#include "models/picture_projector.h"
#include "models/projected_picture.h"
#include "models/robot_geometry.h"

namespace models {

// The figures of the two episodes, drawn before the robot.
class FigureDrawer {
public:
    virtual ~FigureDrawer() = default;

    // While gunnerStage is 4 or more.
    virtual void DrawHoistTube(const director::Scene& scene, GLUquadric* secondQuadric) = 0;
    // While gunnerEpisode is set: the first gunner, or all four from stage 4.
    virtual void GunnerModel(const director::Scene& scene, director::FigureState gunner,
                             GLUquadric* secondQuadric, director::Random& jitter) = 0;
    // Every frame, episode or not.
    // The rival's face shows the scene's picture (RIVALFACE once it entered).
    virtual void RivalModel(const director::Scene& scene, const ProjectedPicture& picture,
                            GLUquadric* secondQuadric) = 0;
};

// What drawing a frame needs besides the scene; the quadrics belong to the
// window (or recorder) that owns the context.
struct SceneDrawing {
    GLUquadric* mainQuadric = nullptr;     // the robot and its projections
    GLUquadric* secondQuadric = nullptr;   // the hoist tube and the figures
    FigureDrawer* figures = nullptr;       // null: no figures are drawn
    PictureProjector* projector = nullptr; // null: no picture projection is drawn
    const RobotGeometry* geometry = nullptr; // the robot's display lists; null: immediate mode
    ProjectedPicture picture;              // the picture texture and its markers
};

// Draws one frame of the scene in its fixed order: hoist tube, gunners,
// rival, then the robot (twice in the duel state, one half each call).
// Reads the scene only: the drawing's random numbers start from
// scene.drawingRandom each time, so the same scene draws the same pixels.
// Returns that generator as the drawing left it (the step has already moved
// the scene's on by as many). The modelview matrix is left as found.
director::Random DrawScene(const director::Scene& scene, const SceneDrawing& drawing);

}  // namespace models
