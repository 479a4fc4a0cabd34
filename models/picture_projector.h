#pragma once

#include "director/random.h"
#include "director/scene_state.h"
#include "models/model_drawing.h"
#include "models/projected_picture.h"

namespace models {

// The picture the robot projects from its nozzle while a picture is up
// (sceneState 2 or 3), one operation per PictureStyle. Each draws with the
// current modelview matrix as the nozzle frame (origin at the nozzle's base,
// local +z out of the nozzle), through `drawing` (the main quadric's
// shapes). Between the beam and what it lands on each calls
// drawing.EndFigure(). What a projection shows from frame to frame is
// in scene.projection, stepped with the scene; jitter is this frame's drawing
// random numbers.
class PictureProjector {
public:
    virtual ~PictureProjector() = default;

    // Style 0; sweep and swing are the robot's beamSweep and beamSwing.
    virtual void DrawBeamPicture(const director::Scene& scene, const ProjectedPicture& picture, float sweep,
                                 float swing, ModelDrawing& drawing, director::Random& jitter) const = 0;
    // Style 1.
    virtual void DrawOutlineProjection(const director::Scene& scene, const ProjectedPicture& picture,
                                       ModelDrawing& drawing, director::Random& jitter) const = 0;
    // Style 2.
    virtual void DrawScanProjection(const director::Scene& scene, const ProjectedPicture& picture,
                                    ModelDrawing& drawing, director::Random& jitter) const = 0;

};

}  // namespace models
