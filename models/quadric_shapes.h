#pragma once

#include <GL/glu.h>

namespace models {

// One GLU quadric with its sizes, as a row of a model's table of shapes.
struct QuadricShape {
    enum class Kind { kCylinder, kDisk, kSphere };
    Kind kind;
    double a, b, c;  // cylinder: base, top, height; disk: inner, outer; sphere: radius
    int slices, stacks;
};

// Draws the shape with the quadric, in immediate mode.
void DrawQuadricShape(const QuadricShape& shape, GLUquadric* quadric);

// A table of shapes compiled into consecutive display lists of the current
// GL context, one list a row. Build it after the context is made and release
// it before it goes.
class QuadricShapeLists {
public:
    // Compiles every row with the quadric's current style; nothing is built
    // when GL has no lists to give.
    void Build(const QuadricShape* shapes, int count, GLUquadric* quadric);
    void Release();
    bool Built() const { return base_ != 0; }
    void Call(int row) const { glCallList(base_ + static_cast<unsigned>(row)); }

private:
    unsigned base_ = 0;
    int count_ = 0;
};

}  // namespace models
