#pragma once

#include "director/scene_state.h"

namespace director {

// Puts the scene back to its start values: the robot walks in again. Leaves
// pictureSeconds, quietSeconds, pictureHeading, the figure records, the
// blade, the picture selection, the colours, soundOn and the robot counters.
void resetScene(Scene& scene);

}  // namespace director
