#include "models/drawn_bounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "platform/text_overlay.h"

namespace models {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The view's projection (SetSceneViewport): 45 degrees, near 1, far 20.
constexpr double kFieldOfView = 45.0;
constexpr double kNear = 1.0;
constexpr double kFar = 20.0;

// A 4 x 4 affine transform, column-major as GL keeps it; each operation
// multiplies on the right, as glTranslatef and its kin do.
struct Transform {
    double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    void Multiply(const double (&r)[16]) {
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
    void Apply(double x, double y, double z, double (&eye)[3]) const {
        for (int row = 0; row < 3; ++row) eye[row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
    }
};

// The drawing's transforms replayed on the CPU: boxes given in the current
// frame are carried to eye space and projected to window pixels, and their
// window extent accumulates.
class BoundsRecorder {
public:
    BoundsRecorder(const PixelRect& view) : view_(view) {
        const int rows = view.height < 1 ? 1 : view.height;
        focal_ = 1.0 / std::tan(kFieldOfView * 0.5 * kPi / 180.0);
        aspect_ = static_cast<double>(static_cast<float>(view.width) / static_cast<float>(rows));
        rows_ = rows;
        stack_.push_back(Transform{});
    }

    void Push() { stack_.push_back(stack_.back()); }
    void Pop() { stack_.pop_back(); }

    void Translate(double x, double y, double z) {
        const double t[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
        stack_.back().Multiply(t);
    }
    void Scale(double x, double y, double z) {
        const double s[16] = {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1};
        stack_.back().Multiply(s);
    }
    // glRotatef: degrees about an axis that need not be of unit length.
    void Rotate(double degrees, double ax, double ay, double az) {
        const double length = std::sqrt(ax * ax + ay * ay + az * az);
        if (length == 0) return;
        const double x = ax / length, y = ay / length, z = az / length;
        const double a = degrees * kPi / 180.0;
        const double c = std::cos(a), s = std::sin(a), t = 1 - c;
        const double r[16] = {t * x * x + c,     t * x * y + s * z, t * x * z - s * y, 0,
                              t * x * y - s * z, t * y * y + c,     t * y * z + s * x, 0,
                              t * x * z + s * y, t * y * z - s * x, t * z * z + c,     0,
                              0,                 0,                 0,                 1};
        stack_.back().Multiply(r);
    }

    // Everything drawn lies within this box of the current frame.
    void Box(double x0, double y0, double z0, double x1, double y1, double z1) {
        if (whole_) return;
        double low[3] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), 0};
        double high[3] = {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest(), 0};
        int beyondFar = 0, behindNear = 0;
        for (int corner = 0; corner < 8; ++corner) {
            double eye[3];
            stack_.back().Apply(corner & 1 ? x1 : x0, corner & 2 ? y1 : y0, corner & 4 ? z1 : z0, eye);
            const double depth = -eye[2];
            if (!std::isfinite(eye[0]) || !std::isfinite(eye[1]) || !std::isfinite(depth)) {
                whole_ = true;
                return;
            }
            if (depth > kFar) ++beyondFar;
            if (depth < kNear) {
                ++behindNear;
                continue;
            }
            const double ndcX = focal_ / aspect_ * eye[0] / depth;
            const double ndcY = focal_ * eye[1] / depth;
            const double wx = view_.left + (ndcX + 1) * 0.5 * view_.width;
            const double wy = view_.bottom + (ndcY + 1) * 0.5 * rows_;
            low[0] = std::min(low[0], wx);
            low[1] = std::min(low[1], wy);
            high[0] = std::max(high[0], wx);
            high[1] = std::max(high[1], wy);
        }
        if (behindNear == 8 || beyondFar == 8) return;  // outside the view volume: clipped away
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
    void Cube(double r) { Box(-r, -r, -r, r, r, r); }
    // A flat convex polygon: its corners are its bounds.
    void Polygon(std::initializer_list<std::array<double, 3>> corners) {
        if (whole_) return;
        for (const auto& c : corners) Box(c[0], c[1], c[2], c[0], c[1], c[2]);
    }
    // A GLU cylinder along +z (a disk is one of height 0).
    void Cylinder(double r0, double r1, double h) {
        const double r = std::max(r0, r1);
        Box(-r, -r, std::min(0.0, h), r, r, std::max(0.0, h));
    }
    // DrawDischarge(sx, sy, sz, range): twenty segments at radius 0.5 about
    // local y, each end 0.08 to the side and 0.01 x random(range) high.
    void Discharge(double sx, double sy, double sz, int range) {
        const double r = std::sqrt(0.08 * 0.08 + 0.5 * 0.5);
        const double top = 0.01 * std::max(0, range - 1);
        Box(-r * std::fabs(sx), std::min(0.0, top * sy), -r * std::fabs(sz), r * std::fabs(sx),
            std::max(0.0, top * sy), r * std::fabs(sz));
    }

    // The extent so far as one rectangle, then a fresh start for the next figure.
    void Flush(std::vector<PixelRect>& out, int margin, int windowWidth, int windowHeight) {
        const PixelRect r = Result(margin, windowWidth, windowHeight);
        if (!r.Empty()) out.push_back(r);
        whole_ = false;
        any_ = false;
        low_[0] = low_[1] = std::numeric_limits<double>::max();
        high_[0] = high_[1] = std::numeric_limits<double>::lowest();
    }

    PixelRect Result(int margin, int windowWidth, int windowHeight) const {
        const PixelRect window{0, 0, windowWidth, windowHeight};
        const PixelRect grown{view_.left - margin, view_.bottom - margin, view_.width + 2 * margin,
                              view_.height + 2 * margin};
        const PixelRect limit = Intersect(grown, window);
        if (whole_) return limit;
        if (!any_) return {};
        const double left = std::floor(low_[0]) - margin;
        const double bottom = std::floor(low_[1]) - margin;
        const double right = std::ceil(high_[0]) + margin;
        const double top = std::ceil(high_[1]) + margin;
        // Far outside the window a box's pixels still clamp to its edges.
        auto clamp = [&](double v, int lo, int hi) {
            return static_cast<int>(std::max<double>(lo, std::min<double>(hi, v)));
        };
        const int l = clamp(left, limit.left, limit.left + limit.width);
        const int b = clamp(bottom, limit.bottom, limit.bottom + limit.height);
        const int r = clamp(right, limit.left, limit.left + limit.width);
        const int t = clamp(top, limit.bottom, limit.bottom + limit.height);
        if (r <= l || t <= b) return {};
        return {l, b, r - l, t - b};
    }

private:
    PixelRect view_;
    double focal_ = 1;
    double aspect_ = 1;
    int rows_ = 1;
    std::vector<Transform> stack_;
    bool whole_ = false;
    bool any_ = false;
    double low_[2] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    double high_[2] = {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
};

// --- The robot (robot_model.cpp), part by part. ---

void PlaceRobot(BoundsRecorder& b, const director::Scene& s, int robotHalf) {
    b.Translate(0, s.lift, -3);
    b.Rotate(s.heading, 0, 1, 0);
    b.Translate(0, 0, s.walkOffset);
    if (s.duelFacing != 2) {
        const double upright = 1.0 - s.topple;
        b.Translate(0, 0.021 * s.stance * upright, -0.09 * s.stance * upright);
        b.Translate(0, -0.5, 0.15);
        b.Rotate(90.0 * s.topple, 1, 0, 0);
        b.Translate(0, 0.5, -0.15);
    } else if (robotHalf == 0) {
        b.Translate(0, 2.0 * s.splitApart, 5.0 * s.splitApart);
        b.Rotate(-360.0 * s.splitApart, 1, 1, 1);
        b.Translate(0, 0.021 * s.stance, -0.09 * s.stance);
        b.Translate(-0.275, -0.575, 0);
        b.Rotate(90.0 * s.topple, 0, 0, 1);
        b.Translate(0.275, 0.575, 0);
    } else {
        b.Rotate(360.0 * s.splitApart, 1, 1, 1);
        b.Translate(0, 2.0 * s.splitApart, 5.0 * s.splitApart);
        b.Translate(0, 0.021 * s.stance, -0.09 * s.stance);
        b.Translate(0.275, -0.575, 0);
        b.Rotate(-90.0 * s.topple, 0, 0, 1);
        b.Translate(-0.275, 0.575, 0);
    }
    b.Rotate(70.0 + 20.0 * s.stance + 20.0 * s.pictureTilt, 1, 0, 0);
}

void ShrinkForHoist(BoundsRecorder& b, const director::Scene& s) {
    const double k = 1.0 - s.hoistDrop;
    b.Scale(k, k, k);
}

void TorsoBounds(BoundsRecorder& b, const director::Scene& s) {
    // The body, its front plate (lines at radius 0.24, up to 0.07 to the
    // side, z 0 to 0.375) and the front bands with their tube (to y 0.2505).
    b.Box(-0.26, -0.26, -0.01, 0.26, 0.26, 0.51);
    if (s.stunned) {
        b.Push();
        ShrinkForHoist(b, s);
        b.Translate(0, 0, 0.5);
        b.Rotate(-90, 1, 0, 0);
        b.Discharge(0.51, 1, 0.51, 50);
        b.Pop();
    }
    // Centre foot and skirt.
    b.Push();
    b.Translate(0, 0.05, 0.525);
    b.Push();
    b.Translate(0, 0, -0.25 * s.stance);
    b.Rotate(20, 1, 0, 0);
    b.Box(-0.075, -0.1, 0, 0.075, 0.1, 0.12);
    b.Pop();
    b.Translate(0, -0.05, 0);
    b.Rotate(180, 1, 0, 0);
    b.Cylinder(0.2, 0.25, 0.05);
    b.Pop();
}

void LegBounds(BoundsRecorder& b, const director::Scene& s, const director::RobotCounters& c, int side) {
    const double x = side;
    b.Push();
    b.Translate(0.275 * x, 0, 0.1);
    b.Rotate((1.0 - s.stance) * 35.0, 1, 0, 0);
    b.Rotate(-20.0 * s.pictureTilt, 1, 0, 0);

    b.Push();
    b.Rotate(-90, 0, 1, 0);
    if (side > 0) b.Rotate(180, 1, 0, 0);
    b.Translate(0.2, 0, -0.04);
    b.Box(-0.225, -0.075, 0, 0.225, 0.075, 0.09);
    if (s.stunned) {
        b.Push();
        ShrinkForHoist(b, s);
        b.Rotate(90, 0, 0, 1);
        b.Translate(0, 0.175, 0);
        b.Translate(0, -0.45 * c.stunPhase, 0.05);
        b.Discharge(0.25, 1, 0.125, 10);
        b.Pop();
    }
    b.Push();
    b.Translate(0.2, 0, 0.04);
    b.Rotate((1.0 - s.stance) * -15.0 * x, 0, 0, 1);
    b.Box(0, -0.1, -0.075, 0.12, 0.1, 0.075);
    b.Pop();
    b.Pop();

    b.Push();
    b.Rotate(90, 0, 1, 0);
    b.Translate(0, 0, -0.05);
    b.Box(-0.1, -0.1, -0.002, 0.1, 0.1, 0.102);  // the shoulder and its cap
    if (s.stunned) {
        b.Push();
        if (side > 0) {
            b.Translate(0, 0, 0.101);
        } else {
            b.Rotate(180, 1, 0, 0);
            b.Translate(0, 0, 0.001);
        }
        ShrinkForHoist(b, s);
        b.Rotate(90, 0, 0, 1);
        b.Translate(0, -0.025, -0.049);
        b.Rotate(-x * 360.0 * c.stunPhase, 0, 0, 1);
        b.Discharge(0.25, 1, 0.125, 10);
        b.Pop();
    }
    b.Pop();

    b.Translate(0.0515 * x, 0, 0.2);
    b.Box(-0.001, -0.021, -0.201, 0.001, 0.021, 0.201);  // the stripe
    b.Rotate(90, 0, 1, 0);
    b.Translate(0.2, 0, 0.001 * x);
    b.Cylinder(0.035, 0.035, 0);  // the boss
    b.Pop();
}

// --- The projections (nozzle_projector.cpp), in the nozzle's frame. ---

// The fans of the two cut-out styles: corners within y -0.25..0.225, z to
// 0.85; the scanning line from y 0.175 down by up to 0.3, at z 0.5.
void FanBounds(BoundsRecorder& b) { b.Box(-0.001, -0.26, -0.001, 0.001, 0.23, 0.86); }

// The tracing line from (0, 0, -0.1) to half a marker position and the
// cut-outs at half size, 0 to 0.049 deep: markers lie within +-0.5 (one
// texel more after the scan's shift towards the centre line).
void CutOutBounds(BoundsRecorder& b) { b.Box(-0.26, -0.26, -0.101, 0.26, 0.26, 0.026); }

// The beam (the light sheet and its lines, from the nozzle) and the picture
// it lands on are apart: each gets its own rectangle (`flush` between), so
// the empty corner between them is not cleared.
template <typename Flush>
void BeamPictureBounds(BoundsRecorder& b, const director::Scene& s, const director::RobotCounters& c, Flush flush) {
    const double f = s.pictureFade;
    b.Scale(f, f, f);
    b.Rotate((1.0 - f) * -90.0, 0, 0, 1);
    b.Polygon({{0, 0, 0}, {0, 0.35, 0.75}, {0, 0.15, 0.8}, {0, -0.3, 0.9}, {0, -0.2275, 0.525}});  // the light sheet
    b.Rotate(180, 0, 0, 1);
    const double sweep = c.beamSweep, swing = c.beamSwing;
    struct Line {
        double first, ax, az, second, bx, nearZ, farZ;
    };
    const Line lines[] = {
        {sweep, 0, 1, 22.5 * f, -1, 0.2, 0.5},   {sweep, 0, 1, 22.5 * f, 1, 0.1, 0.55},
        {-sweep, 0, 1, 22.5 * f, -1, 0.3, 0.6},  {-sweep, 0, 1, 22.5 * f, 1, 0.2, 0.575},
        {22.5, -1, 0, swing, 1, 0.2, 0.65},      {22.5, 1, 0, swing, -1, 0.2, 0.65},
        {22.5, 1, 0, 0.5 * swing, -1, 0.2, 0.65}, {22.5, -1, 0, 0.5 * swing, 1, 0.2, 0.65},
    };
    for (const Line& l : lines) {
        b.Push();
        b.Rotate(l.first, l.ax, 0, l.az);
        b.Rotate(l.second, l.bx, 0, 0);
        b.Box(0, 0, l.nearZ, 0, 0, l.farZ);
        b.Pop();
    }
    flush();
    b.Rotate(-180, 0, 0, 1);
    b.Translate(0, 0, 0.95);
    // The waving sheet: a unit grid whose heights wander by the step.
    double lowest = 0, highest = 0;
    for (const auto& row : s.projection.waveHeight) {
        for (float h : row) {
            lowest = std::min<double>(lowest, h);
            highest = std::max<double>(highest, h);
        }
    }
    b.Rotate(-90, 0, 0, 1);
    b.Rotate(20, 0, 1, 0);
    b.Rotate(90, 1, 0, 0);
    b.Scale(0.6, 0.6, 0.6);
    b.Translate(-0.39, -0.5, 0.05);
    b.Box(-0.001, -0.001, lowest - 0.001, 1.001, 1.001, highest + 0.001);
}

template <typename Flush>
void OutlineProjectionBounds(BoundsRecorder& b, const director::Scene& s, Flush flush) {
    const double f = s.pictureFade;
    b.Scale(f, f, f);
    FanBounds(b);
    flush();
    b.Translate(0, 0, 0.75);
    b.Rotate(-30, 1, 0, 0);
    b.Rotate(-s.heading - 20.0, 0, 1, 0);
    b.Rotate(-5, 0, 0, 1);
    CutOutBounds(b);
}

template <typename Flush>
void ScanProjectionBounds(BoundsRecorder& b, const director::Scene& s, Flush flush) {
    const double f = s.pictureFade;
    const bool noPicture = s.CurrentPicture == director::kNoPicture;
    b.Scale(f, f, f);
    if (noPicture) {
        b.Cylinder(0, 0.15 * f + 0.01, 0.61);  // the flickering cone
    } else {
        FanBounds(b);
    }
    flush();
    b.Translate(0, 0, 0.75);
    b.Rotate(s.stance < 0.5f ? 30.0 : 20.0, 1, 0, 0);
    if (s.stance == 1.0f) {
        b.Rotate(s.headTurn - s.heading - 20.0, 0, 1, 0);
    } else {
        b.Rotate(-s.heading - 20.0, 0, 1, 0);
    }
    if (s.stance < 0.5f) {
        if (s.heading < 0) {
            b.Rotate(0.1 * s.heading + 7.5, 0, 0, 1);
        } else {
            b.Rotate(0.2 * s.heading + 10.0, 0, 0, 1);
        }
    }
    if (noPicture) {
        b.Cube(0.205);  // the globe: radius 4 shown at 0.05, spinning
    } else {
        CutOutBounds(b);
    }
}

template <typename Flush>
void DomeBounds(BoundsRecorder& b, const director::Scene& s, const director::RobotCounters& c, Flush flush) {
    b.Push();
    b.Translate(0, 0, -0.067);
    // The dome, the neck band with its panels, the eye (out to 0.3), the
    // lamp and nozzles (to 0.27) and the two stun rings (0.27): all within
    // 0.34 of the dome's centre, whichever way the head turns.
    b.Cube(0.34);
    b.Rotate(s.headTurn, 0, 0, 1);
    if (s.sceneState == director::kShowPicture || s.sceneState == director::kFadeOut) {
        flush();
        b.Rotate(-90, 1, 0, 0);
        b.Rotate(20, 0, 1, 0);
        b.Translate(0, -0.015, 0.24);
        b.Rotate(-20.0 * (s.stance - s.pictureTilt) + 10.0 * s.pictureTilt, 1, 0, 0);
        switch (s.PictureStyle) {
            case director::kWavingSheetStyle:
                BeamPictureBounds(b, s, c, flush);
                break;
            case director::kOutlineStyle:
                OutlineProjectionBounds(b, s, flush);
                break;
            case director::kScanStyle:
                ScanProjectionBounds(b, s, flush);
                break;
            default:
                break;
        }
    }
    b.Pop();
}

// The robot, then its projection as a figure of its own (`flush` between).
template <typename Flush>
void RobotBounds(BoundsRecorder& b, const director::Scene& s, int robotHalf, Flush flush) {
    const director::RobotCounters& c = s.robotDraw[robotHalf != 0 ? 1 : 0];
    b.Push();
    PlaceRobot(b, s, robotHalf);
    TorsoBounds(b, s);
    LegBounds(b, s, c, +1);
    LegBounds(b, s, c, -1);
    DomeBounds(b, s, c, flush);
    b.Pop();
    flush();
}

// --- The figures (gunner_model.cpp, rival_model.cpp, hoist_tube.cpp). ---

void PlaceFigure(BoundsRecorder& b, const director::FigureState& f, double lift, double depth) {
    b.Translate(0, (f.scale[1] - 1) * 0.5 + lift, depth);
    b.Rotate(f.placeAngle, 0, 1, 0);
    b.Translate(0, 0, f.distance);
    b.Rotate(f.facing, 0, 1, 0);
    b.Scale(f.scale[0], f.scale[1], f.scale[2]);
}

// Legs of both figures: leg cylinders 0.075 wide, 0.3 long, tilted 10 degrees.
void FigureLegBounds(BoundsRecorder& b) {
    for (double side : {1.0, -1.0}) {
        b.Push();
        b.Translate(0.03 * side, 0.04, 0.3);
        b.Rotate(-10, 1, -side, 0);
        b.Scale(0.75, 1, 1);
        b.Cylinder(0.06, 0.075, 0.3);
        b.Pop();
    }
}

void GunnerBounds(BoundsRecorder& b, const director::FigureState& s) {
    b.Push();
    PlaceFigure(b, s, 0, -3);

    b.Push();  // the head: hood, its back and point, face and eyes
    b.Rotate(s.aimAngle, 0, 1, 0);
    b.Translate(0, 0.025, -0.1);
    b.Box(-0.12, -0.13, -0.13, 0.12, 0.13, 0.21);
    b.Pop();

    b.Rotate(90, 1, 0, 0);
    b.Cylinder(0.065, 0.15, 0.6);  // the robe
    b.Push();                      // belt and strap
    b.Translate(0, 0, 0.25);
    b.Cylinder(0.1, 0.105, 0.025);
    b.Translate(0, 0, -0.1);
    b.Rotate(45, 0, 1, 0);
    b.Translate(-0.03, 0, 0);
    b.Scale(1.4, 0.925, 1);
    b.Cylinder(0.1, 0.1, 0.025);
    b.Pop();
    FigureLegBounds(b);

    for (double side : {1.0, -1.0}) {
        const int arm = side > 0 ? 1 : 0;
        const bool holdsBlaster = s.activeArm == arm;
        b.Push();
        b.Translate(0.064 * side, 0, 0.1);
        b.Rotate(10 * side, 0, 1, 0);
        b.Scale(0.75, 1, 1);
        b.Cylinder(0.05, 0.075, 0.15);
        b.Translate(0, 0, 0.15);
        b.Cube(0.075);  // the elbow
        b.Rotate(-5, 1, 0, 0);
        if (holdsBlaster || s.bobbing) b.Rotate((side > 0 ? -80.0 : -75.0) * s.armRaise, 1, 0, 0);
        b.Cylinder(0.075, 0.1, 0.15);  // the lower sleeve and its opening
        if (holdsBlaster) {
            b.Rotate(-5, 1, 0, 0);
            b.Translate(0, 0.05, 0.15 * s.armRaise);
            b.Cylinder(0.0125, 0.015, 0.025);
            b.Translate(0, 0, 0.025);
            b.Cylinder(0.025, 0.03, 0.05);
            b.Translate(0, 0, s.shotProgress);
            b.Rotate(-90, 1, 0, 0);
            b.Discharge(2 * s.shotProgress, s.shotProgress, s.shotProgress, 10);
        }
        b.Pop();
    }
    b.Pop();
}

void RivalBounds(BoundsRecorder& b, const director::Scene& scene) {
    const director::FigureState& r = scene.rival;
    if (r.scale[0] == 0 && r.scale[1] == 0 && r.scale[2] == 0) return;  // not yet entered: no pixel
    b.Push();
    PlaceFigure(b, r, 0.1, -3.25);

    b.Push();  // the tall hood, its point, the face opening and the face
    b.Rotate(r.aimAngle, 0, 1, 0);
    b.Translate(0, -0.085, -0.075);
    b.Scale(1, 2, 1);
    b.Box(-0.1, -0.11, -0.11, 0.1, 0.11, 0.16);
    b.Translate(0, 0, 0.125);
    b.Translate(0, 0.035, 0.015);
    b.Scale(1, 0.5, 1);
    b.Scale(0.15, 0.15, 0.15);
    b.Box(-0.51, -0.51, -0.18, 0.51, 0.51, 0.18);  // the face's panels, folded 20 degrees
    b.Pop();

    b.Rotate(90, 1, 0, 0);
    b.Cylinder(0.06, 0.15, 0.6);  // the robe
    b.Push();
    b.Translate(0, 0, 0.25);
    b.Cylinder(0.1, 0.105, 0.025);
    b.Pop();
    FigureLegBounds(b);

    b.Push();  // the empty hand
    b.Translate(0.05, 0, 0.1);
    b.Rotate(10, 0, 1, 0);
    b.Scale(0.75, 1, 1);
    b.Translate(0, 0, 0.025);
    b.Box(-0.045, -0.045, -0.03, 0.045, 0.045, 0.15);
    b.Translate(0, 0, 0.125);
    b.Cube(0.045);
    b.Rotate(-5, 1, 0, 0);
    if (r.activeArm == 1) b.Rotate(-80 * r.armRaise, 1, 0, 0);
    b.Cylinder(0.045, 0.06, 0.125);
    b.Pop();

    b.Push();  // the sabre hand
    b.Translate(-0.064, 0, 0.1);
    b.Rotate(-10, 0, 1, 0);
    b.Scale(0.75, 1, 1);
    b.Translate(0, 0, 0.025);
    b.Box(-0.045, -0.045, -0.03, 0.045, 0.045, 0.125);
    b.Translate(0, 0, 0.125);
    b.Cube(0.045);
    b.Rotate(-5, 1, 0, 0);
    if (r.activeArm == 0) b.Rotate(-75 * r.armRaise, 1, 0, 0);
    b.Cylinder(0.045, 0.06, 0.125);
    // The sabre: hilt ball and hilt, the blades out of both ends.
    b.Translate(0, 0.035, 0.135);
    const double roll = scene.rivalPoseAngle;
    if (scene.sceneState == director::kRobotCut) {
        b.Rotate(35, 1, 0, 0);
        b.Rotate(roll, 0, 0, 1);
    } else {
        b.Rotate((1 - r.armRaise) * 45 - 10, 1, 0, 0);
        b.Rotate(roll + 360 * scene.bladeLength, 0, 0, 1);
    }
    b.Rotate(90, 0, 1, 0);
    b.Cube(0.02);
    const double blade = scene.bladeLength > 0 ? 0.275 * scene.bladeLength : 0;
    b.Box(-0.0075, -0.0075, -0.075 - blade, 0.0075, 0.0075, 0.075 + blade);
    b.Pop();
    b.Pop();
}

}  // namespace

PixelRect Join(const PixelRect& a, const PixelRect& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    const int left = std::min(a.left, b.left);
    const int bottom = std::min(a.bottom, b.bottom);
    const int right = std::max(a.left + a.width, b.left + b.width);
    const int top = std::max(a.bottom + a.height, b.bottom + b.height);
    return {left, bottom, right - left, top - bottom};
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.left, b.left);
    const int bottom = std::max(a.bottom, b.bottom);
    const int right = std::min(a.left + a.width, b.left + b.width);
    const int top = std::min(a.bottom + a.height, b.bottom + b.height);
    if (right <= left || top <= bottom) return {};
    return {left, bottom, right - left, top - bottom};
}

std::vector<PixelRect> SceneBounds(const director::Scene& scene, const PixelRect& view, int windowWidth,
                                   int windowHeight, int margin) {
    std::vector<PixelRect> rects;
    BoundsRecorder b(view);
    const auto flush = [&] { b.Flush(rects, margin, windowWidth, windowHeight); };
    if (scene.gunnerStage >= director::kBandArrives) {
        b.Push();  // the hoist tube, its axis pointing down
        b.Translate(0, 2.75 - scene.hoistDrop, -3.0);
        b.Rotate(90, 1, 0, 0);
        b.Cylinder(0.6, 0.6, 1.0);
        b.Pop();
        flush();
    }
    if (scene.gunnerEpisode) {
        const int shown = scene.gunnerStage < director::kBandArrives ? 1 : 4;
        for (int i = 0; i < shown; ++i) {
            GunnerBounds(b, scene.gunners[i]);
            flush();
        }
    }
    RivalBounds(b, scene);
    flush();
    RobotBounds(b, scene, 0, flush);
    if (scene.sceneState == director::kRobotCut) RobotBounds(b, scene, 1, flush);
    return rects;
}

std::vector<PixelRect> TextBounds(const ViewText& text, const PixelRect& view, int windowWidth, int windowHeight) {
    using platform::kTextCellHeight;
    using platform::kTextCellWidth;
    const PixelRect window{0, 0, windowWidth, windowHeight};
    std::vector<PixelRect> rects;
    // A line's cells with their top-left corner at (left, top) of the view,
    // counted from its top-left corner; a pixel around for the quad's edges.
    auto add = [&](int left, int top, std::string_view line) {
        if (line.empty()) return;
        const int cells = static_cast<int>(platform::TextGlyphs(line).size());
        const PixelRect cellsRect{view.left + left - 1, view.bottom + view.height - top - kTextCellHeight - 1,
                                  cells * kTextCellWidth + 2, kTextCellHeight + 2};
        const PixelRect inside = Intersect(cellsRect, window);
        if (!inside.Empty()) rects.push_back(inside);
    };
    if (text.countdown) {
        // The caption's field at (16, 16) and the line's at (16, 40), 21
        // high, the text 2 in and centred in the height (countdown_fields).
        const int inset = (21 - kTextCellHeight) / 2;
        add(18, 16 + inset, "Count Down:");
        add(18, 40 + inset, text.countdownLine);
    }
    // The host's line, bottom-left (scene_stage).
    add(16, view.height - 29, text.fpsLine);
    return rects;
}

}  // namespace models
