/*
 * Draws parts shared by two figures, each relative to the caller's current frame and in the
 * caller's current material.
 */
#include "models/figure_parts.h"

#include <initializer_list>

namespace models {

void DrawHoodBackAndPoint(const FigureShapes& shapes, FigureShape back, FigureShape point) {
    ModelDrawing& d = shapes.drawing;
    d.PushMatrix();
    // The inner push keeps the flattening off the point, which starts again from the opening
    // frame.
    d.PushMatrix();
    d.Translate(0, 0, 0.005f);
    d.Scale(1, 1, 0.5f);
    shapes.Draw(back);
    d.PopMatrix();
    d.Rotate(125, 1, 0, 0);
    d.Translate(0, 0.01f, 0);
    d.Scale(1, 0.75f, 1);
    shapes.Draw(point);
    d.PopMatrix();
}

void DrawLegs(const FigureShapes& shapes) {
    ModelDrawing& d = shapes.drawing;
    for (float side : {1.0f, -1.0f}) {
        d.PushMatrix();
        d.Translate(0.03f * side, 0.04f, 0.3f);
        // Flipping the axis's y along with the x offset makes the legs mirror images.
        d.Rotate(-10, 1, -side, 0);
        d.Scale(0.75f, 1, 1);
        shapes.Draw(FigureShape::kLeg);
        d.PopMatrix();
    }
}

}  // namespace models
