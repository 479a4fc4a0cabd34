/*
 * Turns the models' calls into GL calls, taking table shapes from display lists when these are
 * built and from the quadrics otherwise. The current context's matrix is the only transform kept,
 * so the near plane test reads it back from GL.
 */
#include "models/gl_drawing.h"

#include <algorithm>
#include <cmath>

#include "models/materials.h"
#include "models/scene_view.h"

namespace models {

void GlDrawing::Shape(RobotShape shape) {
    if (objects_.robotGeometry != nullptr && objects_.robotGeometry->Built()) {
        objects_.robotGeometry->Draw(shape);
    } else {
        DrawRobotShape(shape, objects_.mainQuadric);
    }
}

void GlDrawing::Shape(FigureShape shape) {
    if (objects_.figureGeometry != nullptr && objects_.figureGeometry->Built()) {
        objects_.figureGeometry->Draw(shape);
    } else {
        DrawFigureShape(shape, objects_.secondQuadric);
    }
}

void GlDrawing::Quadric(const QuadricShape& shape, QuadricObject object) {
    DrawQuadricShape(shape, object == QuadricObject::kMain ? objects_.mainQuadric : objects_.secondQuadric);
}

void GlDrawing::TrackColourCalls() { models::TrackColourCalls(); }

// Call it with the shape's own frame set. With the origin 3 in front of the eye, radius 0.2 and
// longest axis 0.5, the nearest depth is 3 - 0.1 = 2.9, which must exceed kSceneNear; equal counts
// as not beyond.
bool GlDrawing::BeyondNearPlane(float radius) {
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    double scale = 0;  // the longest of the frame's axes in eye space
    for (int axis = 0; axis < 3; ++axis)
        scale = std::max(scale, std::sqrt(static_cast<double>(m[axis * 4]) * m[axis * 4] +
                                          static_cast<double>(m[axis * 4 + 1]) * m[axis * 4 + 1] +
                                          static_cast<double>(m[axis * 4 + 2]) * m[axis * 4 + 2]));
    // The eye looks down -z, so the negated z translation is the origin's depth.
    return -static_cast<double>(m[14]) - radius * scale > kSceneNear;
}

void GlDrawing::DecalTexture(GLuint texture) {
    // Decal mode keeps the fragment's own alpha, so the vertex colour still sets how translucent a
    // cut-out is.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glBindTexture(GL_TEXTURE_2D, texture);
}

}  // namespace models
