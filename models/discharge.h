#pragma once

#include "director/random.h"
#include "models/model_drawing.h"

namespace models {

// One crackling ring of discharge: twenty line segments around the local y
// axis at radius 0.5 (scaled by sx and sz), each end at a height of
// 0.01 × random(range) along y (scaled by sy), chained into a loop that
// closes in height. Material 14, line width 1.0 (left set). The heights come
// from the drawing's own generator, never the scene's, so drawing leaves the
// scene as it was. The modelview matrix is left as found.
void DrawDischarge(ModelDrawing& d, float sx, float sy, float sz, int range, director::Random& jitter);

}  // namespace models
