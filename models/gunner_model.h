#pragma once

#include "director/random.h"
#include "director/scene_state.h"
#include "models/model_drawing.h"

namespace models {

// One small hooded gunner, from a copy of its record, with the current
// modelview matrix as the scene's frame: placed at placeAngle and distance
// around the robot's place at depth -3, turned by facing, scaled by its three
// factors (and lifted by (scale y - 1) x 0.5 so it stands on the floor). The
// arm of activeArm is raised by armRaise and holds the blaster, whose shot
// ring flies out of the barrel by shotProgress; with bobbing set both arms
// follow armRaise. The ring's heights come from jitter. Leaves the modelview
// matrix as found; the material is that of the last part drawn.
void GunnerModel(director::FigureState s, ModelDrawing& d, director::Random& jitter);

}  // namespace models
