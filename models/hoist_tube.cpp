/*
 * Draws the tube downwards from its upper end.
 */
#include "models/hoist_tube.h"

#include "models/material_numbers.h"

namespace models {

void DrawHoistTube(float hoistDrop, ModelDrawing& d) {
    d.PushMatrix();
    d.Material(kMaterialSilver);
    // A hoistDrop of 0.5 puts the top at 2.25 and the lower end at 1.25.
    d.Translate(0, 2.75f - hoistDrop, -3.0f);
    d.Rotate(90, 1, 0, 0);  // the axis points down
    d.Shape(FigureShape::kHoistTube);
    d.PopMatrix();
}

}  // namespace models
