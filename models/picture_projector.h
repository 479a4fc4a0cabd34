#pragma once

#include <GL/glu.h>

#include "director/random.h"
#include "director/scene_state.h"
#include "models/projected_picture.h"

namespace models {

// The picture the robot projects from its nozzle while a picture is up
// (sceneState 2 or 3), one operation per PictureStyle. Each draws with the
// current modelview matrix as the nozzle frame (origin at the nozzle's base,
// local +z out of the nozzle).
class PictureProjector {
public:
    virtual ~PictureProjector() = default;

    // Style 0; sweep and swing are the robot's beamSweep and beamSwing.
    virtual void DrawBeamPicture(const director::Scene& scene, const ProjectedPicture& picture, float sweep,
                                 float swing, GLUquadric* mainQuadric, director::Random& jitter) = 0;
    // Style 1.
    virtual void DrawOutlineProjection(const director::Scene& scene, const ProjectedPicture& picture,
                                       GLUquadric* mainQuadric, director::Random& jitter) = 0;
    // Style 2.
    virtual void DrawScanProjection(const director::Scene& scene, const ProjectedPicture& picture,
                                    GLUquadric* mainQuadric, director::Random& jitter) = 0;

    // A projection that keeps state from draw to draw: one frame drawn into
    // several views (one a monitor) must draw each from the same state, and
    // step it once. The stage saves it before the first view and restores it
    // before each further one.
    virtual void SaveState() {}
    virtual void RestoreState() {}
};

}  // namespace models
