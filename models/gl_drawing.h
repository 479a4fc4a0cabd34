#pragma once

#include <GL/glu.h>

#include "models/model_drawing.h"

namespace models {

// The GL objects a context's drawing takes its shapes from: the quadrics,
// and the display lists of the tables (null or not built: the shapes are
// drawn on the spot in immediate mode, as the lists were compiled).
struct GlDrawingObjects {
    GLUquadric* mainQuadric = nullptr;
    GLUquadric* secondQuadric = nullptr;
    const RobotGeometry* robotGeometry = nullptr;
    const FigureGeometry* figureGeometry = nullptr;
};

// The models' calls made as GL calls, one for one, in the current context.
// Its calls are virtual so that a test can draw other than the models say
// (and show that the bounds then miss it).
class GlDrawing : public ModelDrawing {
public:
    explicit GlDrawing(const GlDrawingObjects& objects) : objects_(objects) {}
    const GlDrawingObjects& Objects() const { return objects_; }

    void PushMatrix() override { glPushMatrix(); }
    void PopMatrix() override { glPopMatrix(); }
    void Translate(float x, float y, float z) override { glTranslatef(x, y, z); }
    void Rotate(float degrees, float x, float y, float z) override { glRotatef(degrees, x, y, z); }
    void Scale(float x, float y, float z) override { glScalef(x, y, z); }

    void Shape(RobotShape shape) override;
    void Shape(FigureShape shape) override;
    void Quadric(const QuadricShape& shape, QuadricObject object) override;

    void Begin(GLenum mode) override { glBegin(mode); }
    void Vertex(float x, float y, float z) override { glVertex3f(x, y, z); }
    void Colour(float r, float g, float b, float a) override { glColor4f(r, g, b, a); }
    void TexCoord(float s, float t) override { glTexCoord2f(s, t); }
    void End() override { glEnd(); }
    void Normal(float x, float y, float z) override { glNormal3f(x, y, z); }

    void Material(unsigned list) override { glCallList(list); }
    void TrackColourCalls() override;
    void Enable(GLenum capability) override { glEnable(capability); }
    void Disable(GLenum capability) override { glDisable(capability); }
    bool IsEnabled(GLenum capability) override { return glIsEnabled(capability) == GL_TRUE; }
    void BlendFunc(GLenum source, GLenum destination) override { glBlendFunc(source, destination); }
    void LineWidth(float width) override { glLineWidth(width); }
    void ClipPlane(GLenum plane, const GLdouble (&equation)[4]) override { glClipPlane(plane, equation); }
    void DecalTexture(GLuint texture) override;
    bool BeyondNearPlane(float radius) override;

    void EndFigure() override {}

private:
    GlDrawingObjects objects_;
};

}  // namespace models
