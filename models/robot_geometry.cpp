/*
 * Keeps the robot's shape sizes in one table and offers them three ways: as a row to read, drawn
 * at once with a quadric, or called from display lists. A shape's enum value is the index in all
 * three, so table rows and enum must stay in the same order.
 */
#include "models/robot_geometry.h"


namespace models {

namespace {

using Kind = QuadricShape::Kind;

// In RobotShape order.
const QuadricShape kShapes[kRobotShapeCount] = {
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

const QuadricShape& RobotShapeRow(RobotShape shape) { return kShapes[static_cast<int>(shape)]; }

void DrawRobotShape(RobotShape shape, GLUquadric* quadric) {
    DrawQuadricShape(kShapes[static_cast<int>(shape)], quadric);
}

void RobotGeometry::Build(GLUquadric* quadric) { lists_.Build(kShapes, kRobotShapeCount, quadric); }

void RobotGeometry::Release() { lists_.Release(); }

// Needs Build first, which takes the rows in table order: kDome, value 8, calls the sphere's list.
void RobotGeometry::Draw(RobotShape shape) const { lists_.Call(static_cast<int>(shape)); }

}  // namespace models
