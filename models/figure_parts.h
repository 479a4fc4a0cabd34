#pragma once

#include "models/model_drawing.h"

namespace models {

// The parts the gunners and the rival are both built of.

// The back of a hood, rounded and flattened, and its point rising up and
// back, drawn from the hood's opening frame (as the gunners and the rival
// wear them; each with shapes of its own size). Leaves the matrix as found.
void DrawHoodBackAndPoint(const FigureShapes& shapes, FigureShape back, FigureShape point);

// Both legs under the robe, slightly apart and splayed. Leaves the matrix as
// found.
void DrawLegs(const FigureShapes& shapes);

}  // namespace models
