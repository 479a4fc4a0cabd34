/*
 * Forwards the scene's figure calls to the free functions that model them, pairing the caller's
 * quadric with this drawer's own shape lists, so drawing works before Build as well as after it.
 */
#include "models/episode_figures.h"

#include "models/gunner_model.h"
#include "models/hoist_tube.h"
#include "models/rival_model.h"

namespace models {

void EpisodeFigures::DrawHoistTube(const director::Scene& scene, GLUquadric* secondQuadric) {
    // The qualifier is required: unqualified, the name would find this member and hide the free
    // function.
    models::DrawHoistTube(scene.hoistDrop, Shapes(secondQuadric));
}

void EpisodeFigures::GunnerModel(const director::Scene&, director::FigureState gunner,
                                 GLUquadric* secondQuadric, director::Random& jitter) {
    models::GunnerModel(gunner, Shapes(secondQuadric), jitter);
}

void EpisodeFigures::RivalModel(const director::Scene& scene, const ProjectedPicture& picture,
                                GLUquadric* secondQuadric) {
    models::RivalModel(scene, picture, Shapes(secondQuadric));
}

}  // namespace models
