#include "models/gl_drawing.h"

#include "models/materials.h"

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

void GlDrawing::DecalTexture(GLuint texture) {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glBindTexture(GL_TEXTURE_2D, texture);
}

}  // namespace models
