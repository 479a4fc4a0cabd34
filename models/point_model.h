#pragma once

#include <array>

namespace models {

struct ModelPoint {
    float x, y, z;
};

constexpr int kPointModelSize = 221;

// The wire-frame globe of the no-picture projection: a sphere of radius 4
// about the origin whose polar axis leans 10 degrees from +y towards -x, with
// a concave dish on its -y/+x flank. In table order: the dish centre (0), the
// dish rim and three sunken dish rings of 16 points each (1-64), the lower
// pole (65), the latitude rings at -67.5, -45 and -22.5 degrees (66-109, the
// last two missing the points that fall into the dish), the rings at 22.5, 45
// and 67.5 degrees (110-157), the upper pole (158), then a ring of 32 points
// just above the equator and one of 30 just below it (159-220).
const std::array<ModelPoint, kPointModelSize>& PointModel();

}  // namespace models
