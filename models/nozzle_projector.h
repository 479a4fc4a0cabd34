#pragma once

#include "models/picture_projector.h"
#include "models/projection_state.h"

namespace models {

// The robot's three picture projections, drawn from its nozzle: the picture
// on a rippling sheet (style 0), the picture's marker outlines as shimmering
// cut-outs turned to the viewer (style 1, and style 2 with a head-following
// turn), or a flickering cone and a spinning green globe when there is no
// picture. All of them grow out of the nozzle with pictureFade, use the
// translucent blues (materials 9 and 10), draw lines 1.5 wide and leave
// blending and texturing off. One projector serves one GL context for the
// whole run and keeps the projections' state from picture to picture.
class NozzleProjector : public PictureProjector {
public:
    void DrawBeamPicture(const director::Scene& scene, const ProjectedPicture& picture, float sweep,
                         float swing, GLUquadric* mainQuadric, director::Random& jitter) override;
    void DrawOutlineProjection(const director::Scene& scene, const ProjectedPicture& picture,
                               GLUquadric* mainQuadric, director::Random& jitter) override;
    void DrawScanProjection(const director::Scene& scene, const ProjectedPicture& picture,
                            GLUquadric* mainQuadric, director::Random& jitter) override;

    void SaveState() override { saved_ = state_; }
    void RestoreState() override { state_ = saved_; }

    const ProjectionState& State() const { return state_; }

private:
    void DrawWavingSheet(const ProjectedPicture& picture, director::Random& jitter);
    void DrawOutlinePolygons(const ProjectedPicture& picture, float fade, director::Random& jitter);
    void DrawPointModel(float fade);

    ProjectionState state_;
    ProjectionState saved_;  // the state a frame's first view started from
};

}  // namespace models
