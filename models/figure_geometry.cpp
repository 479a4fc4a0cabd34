/*
 * Keeps the sizes of the fixed quadrics in one table and draws them either straight from a row or
 * through display lists built from the same rows. A shape's enum value is its row index and also
 * its list index, so both ways depend on the table and the enum staying in the same order. Build
 * has to come before Draw.
 */
#include "models/figure_geometry.h"


namespace models {

namespace {

using Kind = QuadricShape::Kind;

// In FigureShape order.
const QuadricShape kShapes[kFigureShapeCount] = {
    {Kind::kCylinder, 0.05, 0.11, 0.2, 10, 5},
    {Kind::kSphere, 0.0525, 0, 0, 10, 5},
    {Kind::kCylinder, 0.0525, 0, 0.1, 10, 1},
    {Kind::kDisk, 0, 0.1025, 0, 10, 3},
    {Kind::kDisk, 0, 0.01, 0, 10, 1},
    {Kind::kCylinder, 0.065, 0.15, 0.6, 10, 5},
    {Kind::kCylinder, 0.1, 0.105, 0.025, 10, 1},
    {Kind::kCylinder, 0.1, 0.1, 0.025, 10, 1},
    {Kind::kCylinder, 0.06, 0.075, 0.3, 10, 5},
    {Kind::kCylinder, 0.05, 0.075, 0.15, 10, 2},
    {Kind::kSphere, 0.075, 0, 0, 10, 10},
    {Kind::kCylinder, 0.075, 0.1, 0.15, 10, 2},
    {Kind::kDisk, 0, 0.1, 0, 10, 1},
    {Kind::kCylinder, 0.0125, 0.015, 0.025, 4, 1},
    {Kind::kCylinder, 0.025, 0.03, 0.05, 4, 1},
    {Kind::kCylinder, 0.04, 0.07, 0.15, 10, 5},
    {Kind::kSphere, 0.0425, 0, 0, 10, 5},
    {Kind::kCylinder, 0.0425, 0, 0.075, 10, 1},
    {Kind::kDisk, 0, 0.065, 0, 10, 3},
    {Kind::kCylinder, 0.06, 0.15, 0.6, 10, 5},
    {Kind::kSphere, 0.03, 0, 0, 10, 10},
    {Kind::kCylinder, 0.03, 0.045, 0.15, 10, 2},
    {Kind::kCylinder, 0.03, 0.045, 0.125, 10, 2},
    {Kind::kSphere, 0.045, 0, 0, 10, 10},
    {Kind::kCylinder, 0.045, 0.06, 0.125, 10, 2},
    {Kind::kDisk, 0, 0.06, 0, 10, 1},
    {Kind::kSphere, 0.02, 0, 0, 8, 8},
    {Kind::kCylinder, 0.0075, 0.0075, 0.15, 8, 1},
    {Kind::kCylinder, 0.6, 0.6, 1.0, 10, 5},
};

}  // namespace

// The cast is the whole lookup, with no range check: kLeg is 8 and finds the ninth row, the
// cylinder 0.06, 0.075, 0.3. The reference is to a constant table and stays valid.
const QuadricShape& FigureShapeRow(FigureShape shape) { return kShapes[static_cast<int>(shape)]; }

void DrawFigureShape(FigureShape shape, GLUquadric* quadric) {
    DrawQuadricShape(kShapes[static_cast<int>(shape)], quadric);
}

void FigureGeometry::Build(GLUquadric* secondQuadric) {
    // The whole table goes over in enum order, which is what lets Draw pass on the bare enum
    // value.
    lists_.Build(kShapes, kFigureShapeCount, secondQuadric);
}

void FigureGeometry::Release() { lists_.Release(); }

// Callers test Built() first, as GlDrawing does, and fall back to DrawFigureShape.
void FigureGeometry::Draw(FigureShape shape) const { lists_.Call(static_cast<int>(shape)); }

}  // namespace models
