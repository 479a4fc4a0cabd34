/*
 * Places the frame at the tube's top end and points local +z down: hoistDrop 1 puts the top at
 * 1.75.
 */
#include "models/hoist_tube.h"

#include <GL/gl.h>

#include "models/material_numbers.h"

namespace models {

void DrawHoistTube(float hoistDrop, const FigureShapes& shapes) {
    glPushMatrix();
    glCallList(kMaterialSilver);
    glTranslatef(0, 2.75f - hoistDrop, -3.0f);
    glRotatef(90, 1, 0, 0);  // the axis points down
    shapes.Draw(FigureShape::kHoistTube);
    glPopMatrix();
}

}  // namespace models
