#pragma once

#include <vector>

#include "models/drawn_bounds.h"
#include "models/model_drawing.h"

namespace models {

// A 4 x 4 transform, column-major as GL keeps it; each operation multiplies
// on the right, as glTranslatef and its kin do.
struct ModelviewMatrix {
    double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    void Multiply(const double (&r)[16]);
    void Translate(double x, double y, double z);
    void Scale(double x, double y, double z);
    // glRotatef: degrees about an axis that need not be of unit length.
    void Rotate(double degrees, double x, double y, double z);
    void Apply(double x, double y, double z, double (&eye)[3]) const;
};

// The models' calls carried out on the CPU: the transforms as GL makes them,
// every vertex, the quadrics' included (as GLU places them), carried to eye space and
// projected through the view's projection (SetSceneViewport's) into window
// pixels. Each figure (up to EndFigure) gives the rectangle its drawing can
// change, rounded outward and grown by the margin, within the view grown by
// the margin and within the window; a figure that covers no pixel gives
// none, one reaching in front of the near plane the whole view. Clip planes
// are not applied: a clipped part still counts whole.
class BoundsDrawing : public ModelDrawing {
public:
    BoundsDrawing(const PixelRect& view, int windowWidth, int windowHeight, int margin = kDrawnBoundsMargin);

    // The rectangles of the figures ended so far, and of what was drawn
    // after the last EndFigure.
    std::vector<PixelRect> Rects();

    // The current modelview matrix.
    const ModelviewMatrix& Current() const { return stack_.back(); }

    void PushMatrix() override { stack_.push_back(stack_.back()); }
    void PopMatrix() override;
    void Translate(float x, float y, float z) override { stack_.back().Translate(x, y, z); }
    void Rotate(float degrees, float x, float y, float z) override { stack_.back().Rotate(degrees, x, y, z); }
    void Scale(float x, float y, float z) override { stack_.back().Scale(x, y, z); }

    void Shape(RobotShape shape) override;
    void Shape(FigureShape shape) override;
    void Quadric(const QuadricShape& shape, QuadricObject object) override;

    void Begin(GLenum mode) override;
    void Vertex(float x, float y, float z) override;
    void Colour(float, float, float, float) override {}
    void TexCoord(float, float) override {}
    void End() override;
    void Normal(float, float, float) override {}

    void Material(unsigned) override {}
    void TrackColourCalls() override {}
    void Enable(GLenum) override {}
    void Disable(GLenum) override {}
    bool IsEnabled(GLenum) override { return false; }
    void BlendFunc(GLenum, GLenum) override {}
    void LineWidth(float) override {}
    void ClipPlane(GLenum, const GLdouble (&)[4]) override {}
    void DecalTexture(GLuint) override {}
    bool BeyondNearPlane(float) override { return true; }  // culling changes no bound

    void EndFigure() override;

private:
    struct EyePoint {
        double x, y, z;
    };
    // One primitive's points in eye space: its window extent joins the
    // figure's. `drawnCollapsed` false: a shape that has area only where its
    // points are apart (a polygon, a quadric), true: points and lines, which
    // GL draws even when they collapse to one point.
    void AddPoints(const std::vector<EyePoint>& points, bool drawnCollapsed);

    PixelRect view_;
    int windowWidth_;
    int windowHeight_;
    int margin_;
    double focal_ = 1;
    double aspect_ = 1;
    int rows_ = 1;
    std::vector<ModelviewMatrix> stack_;
    GLenum mode_ = GL_POINTS;
    std::vector<EyePoint> primitive_;
    std::vector<EyePoint> corners_;
    bool whole_ = false;
    bool any_ = false;
    double low_[2];
    double high_[2];
    std::vector<PixelRect> rects_;
};

}  // namespace models
