/*
 * Draws rows of a shape table through GLU, at once or recorded so that row i becomes display list
 * base_ + i.
 */
#include "models/quadric_shapes.h"

#include <GL/gl.h>

namespace models {

void DrawQuadricShape(const QuadricShape& s, GLUquadric* quadric) {
    switch (s.kind) {
        case QuadricShape::Kind::kCylinder: gluCylinder(quadric, s.a, s.b, s.c, s.slices, s.stacks); break;
        case QuadricShape::Kind::kDisk: gluDisk(quadric, s.a, s.b, s.slices, s.stacks); break;
        case QuadricShape::Kind::kSphere: gluSphere(quadric, s.a, s.slices, s.stacks); break;
    }
}

void QuadricShapeLists::Build(const QuadricShape* shapes, int count, GLUquadric* quadric) {
    // Frees the previous block first, so a second Build does not leak its lists.
    Release();
    base_ = glGenLists(count);
    if (base_ == 0) return;
    // Set only once the lists exist, so Release deletes exactly the block that was reserved.
    count_ = count;
    for (int i = 0; i < count; ++i) {
        glNewList(base_ + static_cast<unsigned>(i), GL_COMPILE);
        DrawQuadricShape(shapes[i], quadric);
        glEndList();
    }
}

void QuadricShapeLists::Release() {
    if (base_ != 0) glDeleteLists(base_, count_);
    base_ = 0;
    count_ = 0;
}

}  // namespace models
