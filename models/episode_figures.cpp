/*
 * Passes each figure call on to the free function of the same name, handing over just the
 * arguments it needs and the caller's drawing.
 */
#include "models/episode_figures.h"

#include "models/gunner_model.h"
#include "models/hoist_tube.h"
#include "models/rival_model.h"

namespace models {

void EpisodeFigures::DrawHoistTube(const director::Scene& scene, ModelDrawing& drawing) {
    // Without models:: the name would find this member, which hides the free function.
    models::DrawHoistTube(scene.hoistDrop, drawing);
}

void EpisodeFigures::GunnerModel(const director::Scene&, director::FigureState gunner, ModelDrawing& drawing,
                                 director::Random& jitter) {
    models::GunnerModel(gunner, drawing, jitter);
}

void EpisodeFigures::RivalModel(const director::Scene& scene, const ProjectedPicture& picture,
                                ModelDrawing& drawing) {
    models::RivalModel(scene, picture, drawing);
}

}  // namespace models
