#pragma once

#include "models/scene_drawing.h"

namespace models {

// The figures of the two episodes as the scene draws them: the hoist tube,
// the gunners and the rival. Holds nothing: the shapes come from the drawing.
class EpisodeFigures : public FigureDrawer {
public:
    void DrawHoistTube(const director::Scene& scene, ModelDrawing& drawing) override;
    void GunnerModel(const director::Scene& scene, director::FigureState gunner, ModelDrawing& drawing,
                     director::Random& jitter) override;
    void RivalModel(const director::Scene& scene, const ProjectedPicture& picture, ModelDrawing& drawing) override;
};

}  // namespace models
