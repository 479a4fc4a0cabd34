/*
 * Places body parts shared by several figures, with each function restoring the caller's matrix.
 */
#include "models/figure_parts.h"

#include <GL/gl.h>

#include <initializer_list>

namespace models {

void DrawHoodBackAndPoint(const FigureShapes& shapes, FigureShape back, FigureShape point) {
    // The outer push guards the caller's frame, the inner one the point's.
    glPushMatrix();
    glPushMatrix();
    glTranslatef(0, 0, 0.005f);
    glScalef(1, 1, 0.5f);
    shapes.Draw(back);
    glPopMatrix();
    glRotatef(125, 1, 0, 0);
    glTranslatef(0, 0.01f, 0);
    glScalef(1, 0.75f, 1);
    shapes.Draw(point);
    glPopMatrix();
}

void DrawLegs(const FigureShapes& shapes) {
    // The sign mirrors offset and tilt axis: +1 gives x 0.03 and axis (1, -1, 0), -1 gives -0.03
    // and (1, 1, 0).
    for (float side : {1.0f, -1.0f}) {
        glPushMatrix();
        glTranslatef(0.03f * side, 0.04f, 0.3f);
        glRotatef(-10, 1, -side, 0);
        glScalef(0.75f, 1, 1);
        shapes.Draw(FigureShape::kLeg);
        glPopMatrix();
    }
}

}  // namespace models
