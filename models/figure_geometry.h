#pragma once

#include <GL/glu.h>

#include "models/quadric_shapes.h"

namespace models {

// The quadrics of the gunners, the rival and the hoist tube, one row each.
// The sabre's blades are not here: their length changes from frame to frame.
enum class FigureShape {
    // Gunner.
    kHood,           // cylinder 0.05, 0.11, 0.2, 10, 5
    kHoodBack,       // sphere 0.0525, 10, 5
    kHoodPoint,      // cylinder 0.0525, 0, 0.1, 10, 1
    kFace,           // disk 0, 0.1025, 10, 3
    kEye,            // disk 0, 0.01, 10, 1
    kRobe,           // cylinder 0.065, 0.15, 0.6, 10, 5
    kBelt,           // cylinder 0.1, 0.105, 0.025, 10, 1 (the rival's too)
    kStrap,          // cylinder 0.1, 0.1, 0.025, 10, 1
    kLeg,            // cylinder 0.06, 0.075, 0.3, 10, 5 (the rival's too)
    kUpperSleeve,    // cylinder 0.05, 0.075, 0.15, 10, 2
    kElbow,          // sphere 0.075, 10, 10
    kLowerSleeve,    // cylinder 0.075, 0.1, 0.15, 10, 2
    kSleeveOpening,  // disk 0, 0.1, 10, 1
    kGrip,           // cylinder 0.0125, 0.015, 0.025, 4, 1
    kBarrel,         // cylinder 0.025, 0.03, 0.05, 4, 1
    // Rival.
    kRivalHood,           // cylinder 0.04, 0.07, 0.15, 10, 5
    kRivalHoodBack,       // sphere 0.0425, 10, 5
    kRivalHoodPoint,      // cylinder 0.0425, 0, 0.075, 10, 1
    kRivalFaceOpening,    // disk 0, 0.065, 10, 3
    kRivalRobe,           // cylinder 0.06, 0.15, 0.6, 10, 5
    kRivalShoulder,       // sphere 0.03, 10, 10
    kRivalUpperSleeve,    // cylinder 0.03, 0.045, 0.15, 10, 2 (the empty hand's side)
    kRivalShortSleeve,    // cylinder 0.03, 0.045, 0.125, 10, 2 (the sabre hand's side)
    kRivalElbow,          // sphere 0.045, 10, 10
    kRivalLowerSleeve,    // cylinder 0.045, 0.06, 0.125, 10, 2
    kRivalSleeveOpening,  // disk 0, 0.06, 10, 1
    kHiltBall,            // sphere 0.02, 8, 8
    kHilt,                // cylinder 0.0075, 0.0075, 0.15, 8, 1
    // The tube the gunners hoist the robot into.
    kHoistTube,  // cylinder 0.6, 0.6, 1.0, 10, 5
};
constexpr int kFigureShapeCount = 29;

// The table row of a shape: its kind and sizes.
const QuadricShape& FigureShapeRow(FigureShape shape);

// Draws one shape with the quadric, in immediate mode.
void DrawFigureShape(FigureShape shape, GLUquadric* quadric);

// The shapes compiled into display lists of the current GL context: the same
// vertices and normals, for less work per frame. Build it after the context
// is made and release it before the context goes.
class FigureGeometry {
public:
    // Compiles the lists with the quadric's current style.
    void Build(GLUquadric* secondQuadric);
    void Release();
    bool Built() const { return lists_.Built(); }
    void Draw(FigureShape shape) const;

private:
    QuadricShapeLists lists_;
};

}  // namespace models
