#include "models/robot_geometry.h"

#include <GL/gl.h>

namespace models {

namespace {

enum class Kind { kCylinder, kDisk, kSphere };

struct ShapeRow {
    Kind kind;
    double a, b, c;  // cylinder: base, top, height; disk: inner, outer; sphere: radius
    int slices, stacks;
};

// In RobotShape order.
const ShapeRow kShapes[kRobotShapeCount] = {
    {Kind::kCylinder, 0.25, 0.25, 0.5, 10, 5},
    {Kind::kCylinder, 0.2, 0.2, 0.025, 10, 1},
    {Kind::kCylinder, 0.075, 0.075, 0.15, 10, 1},
    {Kind::kCylinder, 0.2, 0.25, 0.05, 10, 1},
    {Kind::kDisk, 0, 0.2, 0, 10, 1},
    {Kind::kCylinder, 0.1, 0.1, 0.1, 10, 2},
    {Kind::kDisk, 0, 0.1, 0, 10, 2},
    {Kind::kDisk, 0, 0.035, 0, 10, 1},
    {Kind::kSphere, 0.25, 0, 0, 10, 10},
    {Kind::kCylinder, 0.25, 0.25, 0.067, 10, 1},
    {Kind::kCylinder, 0.0775, 0.1275, 0.025, 10, 1},
    {Kind::kDisk, 0, 0.05, 0, 10, 1},
    {Kind::kDisk, 0, 0.025, 0, 8, 1},
    {Kind::kCylinder, 0.02, 0.015, 0.03, 5, 1},
};

}  // namespace

void DrawRobotShape(RobotShape shape, GLUquadric* quadric) {
    const ShapeRow& s = kShapes[static_cast<int>(shape)];
    switch (s.kind) {
        case Kind::kCylinder: gluCylinder(quadric, s.a, s.b, s.c, s.slices, s.stacks); break;
        case Kind::kDisk: gluDisk(quadric, s.a, s.b, s.slices, s.stacks); break;
        case Kind::kSphere: gluSphere(quadric, s.a, s.slices, s.stacks); break;
    }
}

void RobotGeometry::Build(GLUquadric* quadric) {
    Release();
    base_ = glGenLists(kRobotShapeCount);
    if (base_ == 0) return;
    for (int i = 0; i < kRobotShapeCount; ++i) {
        glNewList(base_ + static_cast<unsigned>(i), GL_COMPILE);
        DrawRobotShape(static_cast<RobotShape>(i), quadric);
        glEndList();
    }
}

void RobotGeometry::Release() {
    if (base_ != 0) glDeleteLists(base_, kRobotShapeCount);
    base_ = 0;
}

void RobotGeometry::Draw(RobotShape shape) const {
    glCallList(base_ + static_cast<unsigned>(shape));
}

}  // namespace models
