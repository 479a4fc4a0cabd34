/*
 * Draws a hood's back and point from one starting frame.
 */
#include "models/figure_hood.h"

#include <GL/gl.h>

namespace models {

void DrawHoodBackAndPoint(const FigureShapes& shapes, FigureShape back, FigureShape point) {
    glPushMatrix();
    // This inner push keeps the back's offset and flattening from carrying over to the point.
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

}  // namespace models
