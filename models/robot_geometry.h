#pragma once

#include <GL/glu.h>

#include "models/quadric_shapes.h"

namespace models {

// The robot's quadrics, one row each: what is drawn is the same every frame,
// only the transforms and materials around them change.
enum class RobotShape {
    kBody,         // cylinder 0.25, 0.25, 0.5, 10, 5
    kFrontBand,    // cylinder 0.2, 0.2, 0.025, 10, 1
    kFrontTube,    // cylinder 0.075, 0.075, 0.15, 10, 1
    kSkirt,        // cylinder 0.2, 0.25, 0.05, 10, 1
    kBottomCap,    // disk 0, 0.2, 10, 1
    kShoulder,     // cylinder 0.1, 0.1, 0.1, 10, 2
    kShoulderCap,  // disk 0, 0.1, 10, 2
    kBoss,         // disk 0, 0.035, 10, 1
    kDome,         // sphere 0.25, 10, 10
    kNeckBand,     // cylinder 0.25, 0.25, 0.067, 10, 1
    kTopBand,      // cylinder 0.0775, 0.1275, 0.025, 10, 1
    kLens,         // disk 0, 0.05, 10, 1
    kLamp,         // disk 0, 0.025, 8, 1
    kNozzle,       // cylinder 0.02, 0.015, 0.03, 5, 1
};
constexpr int kRobotShapeCount = 14;

// The table row of a shape: its kind and sizes.
const QuadricShape& RobotShapeRow(RobotShape shape);

// Draws one shape with the quadric, in immediate mode.
void DrawRobotShape(RobotShape shape, GLUquadric* quadric);

// The shapes compiled into display lists of the current GL context, drawn
// by glCallList: the same vertices and normals, for less work per frame.
// Build it after the context is made and release it before it goes.
class RobotGeometry {
public:
    // Compiles the lists with the quadric's current style.
    void Build(GLUquadric* quadric);
    void Release();
    bool Built() const { return lists_.Built(); }
    void Draw(RobotShape shape) const;

private:
    QuadricShapeLists lists_;
};

}  // namespace models
