#pragma once

#include "models/model_drawing.h"

namespace models {

// The silver tube hanging over the robot's place (depth -3): radius 0.6,
// 1.0 long, its axis vertical and its lower end at height 1.75 - hoistDrop.
// Leaves the modelview matrix as found; the material stays silver.
void DrawHoistTube(float hoistDrop, ModelDrawing& d);

}  // namespace models
