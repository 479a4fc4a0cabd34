#pragma once

#include <cmath>

#include "director/scene_state.h"
#include "models/bounds_drawing.h"
#include "models/robot_model.h"
#include "models/scene_view.h"

// Plain matrix arithmetic for the render tests: where a point of the robot
// lands on the screen, worked out on the CPU from the robot's own placement
// and the view's projection.
namespace models_test {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

struct Mat4 {
    double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};  // m[row][col]

    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                r.m[i][j] = 0;
                for (int k = 0; k < 4; ++k) r.m[i][j] += m[i][k] * o.m[k][j];
            }
        return r;
    }
    Vec3 Point(const Vec3& p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    Vec3 Direction(const Vec3& d) const {
        return {m[0][0] * d.x + m[0][1] * d.y + m[0][2] * d.z,
                m[1][0] * d.x + m[1][1] * d.y + m[1][2] * d.z,
                m[2][0] * d.x + m[2][1] * d.y + m[2][2] * d.z};
    }
};

inline Mat4 Translate(double x, double y, double z) {
    Mat4 r;
    r.m[0][3] = x;
    r.m[1][3] = y;
    r.m[2][3] = z;
    return r;
}

// The rotation glRotatef(degrees, x, y, z) multiplies by.
inline Mat4 Rotate(double degrees, double x, double y, double z) {
    const double length = std::sqrt(x * x + y * y + z * z);
    x /= length;
    y /= length;
    z /= length;
    const double a = degrees * M_PI / 180.0, c = std::cos(a), s = std::sin(a), t = 1 - c;
    Mat4 r;
    r.m[0][0] = t * x * x + c;     r.m[0][1] = t * x * y - s * z; r.m[0][2] = t * x * z + s * y;
    r.m[1][0] = t * x * y + s * z; r.m[1][1] = t * y * y + c;     r.m[1][2] = t * y * z - s * x;
    r.m[2][0] = t * x * z - s * y; r.m[2][1] = t * y * z + s * x; r.m[2][2] = t * z * z + c;
    return r;
}

inline Vec3 Normalised(Vec3 v) {
    const double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / l, v.y / l, v.z / l};
}

inline double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The robot's body frame in eye coordinates, as the model places it (its
// own placement carried out on the CPU): z = 0 at the top of the body,
// z = 0.5 at its bottom, +y its front. Half 0 or 1 in the cut-halves placement.
inline Mat4 BodyFrame(const director::Scene& s, int half = 0) {
    models::BoundsDrawing placed({0, 0, 1, 1}, 1, 1);
    models::PlaceRobot(placed, s, half);
    Mat4 m;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) m.m[row][col] = placed.Current().m[col * 4 + row];
    return m;
}

// The dome frame: centre of the dome sphere, turned by headTurn.
inline Mat4 DomeFrame(const director::Scene& s, int half = 0) {
    return BodyFrame(s, half) * Translate(0, 0, -0.067) * Rotate(s.headTurn, 0, 0, 1);
}

struct ScreenPoint {
    int x = 0;
    int y = 0;  // from the top
};

// Pixel of an eye-space point under the saver's projection.
inline ScreenPoint Project(const Vec3& eye, int width, int height) {
    const double f = 1.0 / std::tan(models::kSceneFieldOfView * 0.5 * M_PI / 180.0);
    const double aspect = static_cast<double>(static_cast<float>(width) / static_cast<float>(height));
    const double ndcX = f / aspect * eye.x / -eye.z;
    const double ndcY = f * eye.y / -eye.z;
    return {static_cast<int>(std::floor((ndcX + 1) / 2 * width)),
            static_cast<int>(std::floor((1 - ndcY) / 2 * height))};
}

}  // namespace models_test
