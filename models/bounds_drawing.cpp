/*
 * Works out which window rectangles a run of model drawing calls can touch. Transform calls change
 * the top of a matrix stack; quadrics and primitives pass through that matrix into eye space and
 * reach AddPoints, which widens the current figure's window extent or marks the whole view as
 * touched. EndFigure turns the extent into a clipped rectangle, stores it and resets the extent
 * for the next figure. A transform therefore has to come before the vertices it moves, and Rects
 * after the drawing.
 */
#include "models/bounds_drawing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "models/scene_view.h"

namespace models {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Start value of a running minimum and, negated, of a maximum, so the first point compared
// replaces it.
constexpr double kNone = std::numeric_limits<double>::max();

}  // namespace

// Element (row, c) sits at m[c * 4 + row]. The product is built in `out` because each result
// column reads all of the old m; writing in place would feed new values into later sums.
void ModelviewMatrix::Multiply(const double (&r)[16]) {
    double out[16];
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * r[c * 4 + k];
            out[c * 4 + row] = sum;
        }
    }
    std::copy(out, out + 16, m);
}

void ModelviewMatrix::Translate(double x, double y, double z) {
    const double t[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
    Multiply(t);
}

void ModelviewMatrix::Scale(double x, double y, double z) {
    const double s[16] = {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1};
    Multiply(s);
}

// Turns by the axis-angle matrix. For 90 degrees about z, c is 0 and s and t are 1, so the first
// column is (0, 1, 0): x turns onto y. A zero axis leaves the matrix alone, which avoids dividing
// by zero.
void ModelviewMatrix::Rotate(double degrees, double ax, double ay, double az) {
    const double length = std::sqrt(ax * ax + ay * ay + az * az);
    if (length == 0) return;
    const double x = ax / length, y = ay / length, z = az / length;
    const double a = degrees * kPi / 180.0;
    const double c = std::cos(a), s = std::sin(a), t = 1 - c;
    const double r[16] = {t * x * x + c,     t * x * y + s * z, t * x * z - s * y, 0,
                          t * x * y - s * z, t * y * y + c,     t * y * z + s * x, 0,
                          t * x * z + s * y, t * y * z - s * x, t * z * z + c,     0,
                          0,                 0,                 0,                 1};
    Multiply(r);
}

// The bottom row is not computed: translations, scalings and rotations keep it at 0 0 0 1, so w
// stays 1.
void ModelviewMatrix::Apply(double x, double y, double z, double (&eye)[3]) const {
    for (int row = 0; row < 3; ++row) eye[row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
}

BoundsDrawing::BoundsDrawing(const PixelRect& view, int windowWidth, int windowHeight, int margin)
    : view_(view), windowWidth_(windowWidth), windowHeight_(windowHeight), margin_(margin) {
    // At least one row, so that a view of no height does not divide by zero in the aspect.
    const int rows = view.height < 1 ? 1 : view.height;
    focal_ = 1.0 / std::tan(kSceneFieldOfView * 0.5 * kPi / 180.0);
    aspect_ = static_cast<double>(static_cast<float>(view.width) / static_cast<float>(rows));
    rows_ = rows;
    stack_.push_back(ModelviewMatrix{});
    low_[0] = low_[1] = kNone;
    high_[0] = high_[1] = -kNone;
}

void BoundsDrawing::PopMatrix() {
    // The last matrix stays, since Current and the transforms use back(), which needs a non-empty
    // stack.
    if (stack_.size() > 1) stack_.pop_back();
}

void BoundsDrawing::Shape(RobotShape shape) { Quadric(RobotShapeRow(shape), QuadricObject::kMain); }

void BoundsDrawing::Shape(FigureShape shape) { Quadric(FigureShapeRow(shape), QuadricObject::kSecond); }

void BoundsDrawing::Quadric(const QuadricShape& s, QuadricObject) {
    // The vertices GLU gives the shape: rings of `slices` points at the
    // angles 2 pi i / slices, x = r sin, y = r cos. The shape's polygons lie
    // within their hull, so these are its bounds.
    corners_.clear();
    // Points are carried to eye space with the matrix current at the call. With 4 slices they are
    // (0, r), (r, 0), (0, -r) and (-r, 0).
    const auto ring = [&](double r, double z) {
        for (int i = 0; i < s.slices; ++i) {
            const double angle = 2 * kPi * i / s.slices;
            double eye[3];
            Current().Apply(r * std::sin(angle), r * std::cos(angle), z, eye);
            corners_.push_back({eye[0], eye[1], eye[2]});
        }
    };
    switch (s.kind) {
        case QuadricShape::Kind::kCylinder:
            ring(s.a, 0);
            ring(s.b, s.c);
            break;
        case QuadricShape::Kind::kDisk:
            ring(s.b, 0);
            break;
        case QuadricShape::Kind::kSphere:
            // One ring more than there are stacks, so both poles are included as rings of radius 0
            // (the last within rounding).
            for (int j = 0; j <= s.stacks; ++j) {
                const double rho = kPi * j / s.stacks;
                ring(s.a * std::sin(rho), s.a * std::cos(rho));
            }
            break;
    }
    AddPoints(corners_, false);
}

void BoundsDrawing::Begin(GLenum mode) {
    mode_ = mode;
    primitive_.clear();
}

void BoundsDrawing::Vertex(float x, float y, float z) {
    double eye[3];
    Current().Apply(x, y, z, eye);
    // Transformed at once, so a matrix change after this call does not move the vertex.
    const EyePoint p{eye[0], eye[1], eye[2]};
    if (mode_ == GL_POINTS) {
        // Each point is clipped on its own.
        AddPoints({p}, true);
        return;
    }
    primitive_.push_back(p);
}

void BoundsDrawing::End() {
    if (mode_ != GL_POINTS) {
        const bool lines = mode_ == GL_LINES || mode_ == GL_LINE_LOOP || mode_ == GL_LINE_STRIP;
        // Handed over as one set, because the clipping tests in AddPoints depend on where all the
        // vertices lie.
        AddPoints(primitive_, lines);
    }
    primitive_.clear();
}

void BoundsDrawing::AddPoints(const std::vector<EyePoint>& points, bool drawnCollapsed) {
    if (whole_ || points.empty()) return;
    bool collapsed = true;
    for (const EyePoint& p : points) {
        collapsed &= p.x == points[0].x && p.y == points[0].y && p.z == points[0].z;
    }
    if (collapsed && !drawnCollapsed) return;  // no area: no pixel

    // Gathered apart from the figure's extent, so a primitive rejected below leaves that extent
    // untouched.
    double low[2] = {kNone, kNone};
    double high[2] = {-kNone, -kNone};
    std::size_t beyondFar = 0, behindNear = 0;
    for (const EyePoint& p : points) {
        const double depth = -p.z;
        // NaN would slip through the comparisons below, so one such coordinate makes the figure
        // count as the whole view.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(depth)) {
            whole_ = true;
            return;
        }
        if (depth > kSceneFar) ++beyondFar;
        // Not projected: dividing by a depth near zero or negative would give a huge or mirrored
        // position.
        if (depth < kSceneNear) {
            ++behindNear;
            continue;
        }
        // Perspective division to -1..1, then to window pixels: ndcX -1 lands on the view's left
        // edge, 0 on its middle and 1 on its right edge.
        const double ndcX = focal_ / aspect_ * p.x / depth;
        const double ndcY = focal_ * p.y / depth;
        const double wx = view_.left + (ndcX + 1) * 0.5 * view_.width;
        const double wy = view_.bottom + (ndcY + 1) * 0.5 * rows_;
        low[0] = std::min(low[0], wx);
        low[1] = std::min(low[1], wy);
        high[0] = std::max(high[0], wx);
        high[1] = std::max(high[1], wy);
    }
    // Only a primitive wholly on the outer side of one plane is dropped; one that straddles the
    // far plane keeps its full extent.
    if (behindNear == points.size() || beyondFar == points.size()) return;  // clipped away
    if (behindNear > 0) {
        // Cut by the near plane: what is left can land anywhere in the view.
        whole_ = true;
        return;
    }
    any_ = true;
    for (int k = 0; k < 2; ++k) {
        low_[k] = std::min(low_[k], low[k]);
        high_[k] = std::max(high_[k], high[k]);
    }
}

void BoundsDrawing::EndFigure() {
    const PixelRect window{0, 0, windowWidth_, windowHeight_};
    const PixelRect grown{view_.left - margin_, view_.bottom - margin_, view_.width + 2 * margin_,
                          view_.height + 2 * margin_};
    const PixelRect limit = Intersect(grown, window);
    PixelRect result;
    // Tested first, as earlier primitives of the figure may also have set any_.
    if (whole_) {
        result = limit;
    } else if (any_) {
        // With a margin of 2, an extent from 10.3 to 20.2 becomes 8 to 23, before the limit is
        // applied.
        const double left = std::floor(low_[0]) - margin_;
        const double bottom = std::floor(low_[1]) - margin_;
        const double right = std::ceil(high_[0]) + margin_;
        const double top = std::ceil(high_[1]) + margin_;
        // Far outside the window a shape's pixels still clamp to its edges.
        auto clamp = [&](double v, int lo, int hi) {
            // Clamped while still a double, because converting a value outside int's range is
            // undefined. An extent entirely to one side gets both edges on the same limit and so
            // yields no rectangle.
            return static_cast<int>(std::max<double>(lo, std::min<double>(hi, v)));
        };
        const int l = clamp(left, limit.left, limit.left + limit.width);
        const int b = clamp(bottom, limit.bottom, limit.bottom + limit.height);
        const int r = clamp(right, limit.left, limit.left + limit.width);
        const int t = clamp(top, limit.bottom, limit.bottom + limit.height);
        if (r > l && t > b) result = {l, b, r - l, t - b};
    }
    if (!result.Empty()) rects_.push_back(result);
    whole_ = false;
    any_ = false;
    low_[0] = low_[1] = kNone;
    high_[0] = high_[1] = -kNone;
}

std::vector<PixelRect> BoundsDrawing::Rects() {
    // Closes the figure in progress; as that resets the extent, calling again adds no second copy.
    EndFigure();
    return rects_;
}

}  // namespace models
