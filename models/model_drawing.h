#pragma once

#include <GL/gl.h>

#include "models/figure_geometry.h"
#include "models/quadric_shapes.h"
#include "models/robot_geometry.h"

namespace models {

// The two GLU quadric objects: the robot and its projections draw with the
// first, the hoist tube and the figures with the second.
enum class QuadricObject { kMain, kSecond };

// What the models draw with, call for call what they would ask of GL 1.1:
// transforms, the shapes of the quadric tables, vertex lists, materials and
// state. Every model is written once against it; one back end makes the GL
// calls (GlDrawing), another carries the same transforms on the CPU and
// gathers where the drawing lands on the screen (BoundsDrawing), so the
// bounds of a frame are those of the very calls that draw it.
class ModelDrawing {
public:
    virtual ~ModelDrawing() = default;

    // --- Transforms of the modelview matrix (glPushMatrix, glRotatef, ...). ---
    virtual void PushMatrix() = 0;
    virtual void PopMatrix() = 0;
    virtual void Translate(float x, float y, float z) = 0;
    virtual void Rotate(float degrees, float x, float y, float z) = 0;
    virtual void Scale(float x, float y, float z) = 0;

    // --- Shapes: the table rows, and quadrics of a size of their own. ---
    virtual void Shape(RobotShape shape) = 0;
    virtual void Shape(FigureShape shape) = 0;
    virtual void Quadric(const QuadricShape& shape, QuadricObject object) = 0;

    // --- Vertex lists (glBegin ... glEnd). ---
    virtual void Begin(GLenum mode) = 0;
    virtual void Vertex(float x, float y, float z) = 0;
    virtual void Colour(float r, float g, float b, float a) = 0;
    virtual void TexCoord(float s, float t) = 0;
    virtual void End() = 0;
    virtual void Normal(float x, float y, float z) = 0;

    // --- Material and state. ---
    virtual void Material(unsigned list) = 0;  // glCallList of a material list
    virtual void TrackColourCalls() = 0;       // glColor calls colour the lit surface
    virtual void Enable(GLenum capability) = 0;
    virtual void Disable(GLenum capability) = 0;
    virtual bool IsEnabled(GLenum capability) = 0;
    virtual void BlendFunc(GLenum source, GLenum destination) = 0;
    virtual void LineWidth(float width) = 0;
    virtual void ClipPlane(GLenum plane, const GLdouble (&equation)[4]) = 0;
    // Texture environment mode GL_DECAL and the texture bound (texturing
    // itself is switched with Enable(GL_TEXTURE_2D)).
    virtual void DecalTexture(GLuint texture) = 0;

    // Whether everything within `radius` of the current frame's origin lies
    // beyond the view's near plane: a closed shape that reaches in front of
    // it is cut open there, and its inside shows.
    virtual bool BeyondNearPlane(float radius) = 0;

    // What was drawn since the last call is one figure of its own: the
    // bounds give it a rectangle apart. Draws nothing.
    virtual void EndFigure() = 0;
};

// Back faces culled while it lives, for shapes that are closed and wound
// outward (the robot's boxes: every face counter-clockwise seen from
// outside): seen from outside, a closed shape's back faces lie behind its
// front ones, so culling them spares their shading and changes no pixel. Not
// for open shapes (tubes, disks, panels), whose back faces show through
// their openings, nor for anything a clip plane cuts open, the near plane
// included: the shape, within `radius` of the current frame's origin, is
// culled only while it lies wholly beyond the near plane. Not for the
// spheres either: where a sphere's back face shares a silhouette edge with a
// front one, the back face can own a pixel of that edge that the front one
// leaves (a pixel a level darker in 2 of 900 frames of the gunners at
// 1280 x 720). `cull` false: nothing changes.
class CulledBackFaces {
public:
    CulledBackFaces(ModelDrawing& drawing, float radius, bool cull = true)
        : drawing_(drawing), cull_(cull && drawing.BeyondNearPlane(radius)) {
        if (cull_) drawing_.Enable(GL_CULL_FACE);
    }
    ~CulledBackFaces() {
        if (cull_) drawing_.Disable(GL_CULL_FACE);
    }
    CulledBackFaces(const CulledBackFaces&) = delete;
    CulledBackFaces& operator=(const CulledBackFaces&) = delete;

private:
    ModelDrawing& drawing_;
    bool cull_;
};

// A figure's shapes, or none when the figure covers no pixel (scale 0): its
// shapes are then not sent at all.
struct FigureShapes {
    ModelDrawing& drawing;
    bool unseen = false;

    void Draw(FigureShape shape) const {
        if (!unseen) drawing.Shape(shape);
    }
};

}  // namespace models
