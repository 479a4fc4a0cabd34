#pragma once

#include "models/figure_geometry.h"
#include "models/scene_drawing.h"

namespace models {

// The figures of the two episodes as the scene draws them: the hoist tube,
// the gunners and the rival, all with the second quadric. One per GL
// context; Build compiles the figures' shapes into that context's display
// lists (without it they are drawn on the spot); they are freed by Release
// or with the drawer, while the context is still current.
class EpisodeFigures : public FigureDrawer {
public:
    EpisodeFigures() = default;
    ~EpisodeFigures() override { Release(); }
    EpisodeFigures(const EpisodeFigures&) = delete;
    EpisodeFigures& operator=(const EpisodeFigures&) = delete;

    void Build(GLUquadric* secondQuadric) { geometry_.Build(secondQuadric); }
    void Release() { geometry_.Release(); }

    void DrawHoistTube(const director::Scene& scene, GLUquadric* secondQuadric) override;
    void GunnerModel(const director::Scene& scene, director::FigureState gunner, GLUquadric* secondQuadric,
                     director::Random& jitter) override;
    void RivalModel(const director::Scene& scene, const ProjectedPicture& picture,
                    GLUquadric* secondQuadric) override;

private:
    FigureShapes Shapes(GLUquadric* secondQuadric) const { return FigureShapes{secondQuadric, &geometry_}; }

    FigureGeometry geometry_;
};

}  // namespace models
