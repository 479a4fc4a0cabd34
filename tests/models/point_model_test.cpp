#include "models/point_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using models::ModelPoint;
using models::PointModel;

struct P {
    double x, y, z;
};

P Of(const ModelPoint& m) { return {m.x, m.y, m.z}; }
P Minus(P a, P b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(P a, P b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(P a) { return std::sqrt(Dot(a, a)); }
P Unit(P a) {
    const double l = Length(a);
    return {a.x / l, a.y / l, a.z / l};
}

const double kLean = 10 * M_PI / 180;
const P kAxis = {-std::sin(kLean), std::cos(kLean), 0};  // towards the upper pole
const P kDishCentre = {2.387, -1.252, 0};

void ExpectAt(const ModelPoint& m, P want, double tolerance) {
    EXPECT_NEAR(m.x, want.x, tolerance);
    EXPECT_NEAR(m.y, want.y, tolerance);
    EXPECT_NEAR(m.z, want.z, tolerance);
}

TEST(PointModelTest, PolesDishCentreAndRimStartWhereTheGlobeHasThem) {
    const auto& points = PointModel();
    ExpectAt(points[0], kDishCentre, 1e-6);
    ExpectAt(points[65], {0.695, -3.939, 0}, 0.001);   // lower pole
    ExpectAt(points[158], {-0.695, 3.939, 0}, 0.001);  // upper pole
    ExpectAt(points[1], {3.858, -0.287, 0}, 0.02);     // first rim point
    EXPECT_NEAR(Length(kDishCentre), 2.695, 0.001);
}

// Every group of the table: its first index, its size, and what its points
// share: a ring of the dish (centred on the dish axis, at a radius) or a
// latitude ring (at one height up the polar axis, on the globe's surface).
struct Group {
    const char* name;
    int first;
    int count;
    bool dish;
    double radiusOrHeight;
    bool leavesOutDishSide;
};

const Group kGroups[] = {
    {"dish rim", 1, 16, true, 1.532, false},
    {"dish ring 0.766", 17, 16, true, 0.766, false},
    {"dish ring 1.149", 33, 16, true, 1.149, false},
    {"dish ring 0.383", 49, 16, true, 0.383, false},
    {"latitude -67.5", 66, 16, false, -4 * std::sin(67.5 * M_PI / 180), false},
    {"latitude -45", 82, 15, false, -4 * std::sin(45 * M_PI / 180), true},
    {"latitude -22.5", 97, 13, false, -4 * std::sin(22.5 * M_PI / 180), true},
    {"latitude 22.5", 110, 16, false, 4 * std::sin(22.5 * M_PI / 180), false},
    {"latitude 45", 126, 16, false, 4 * std::sin(45 * M_PI / 180), false},
    {"latitude 67.5", 142, 16, false, 4 * std::sin(67.5 * M_PI / 180), false},
    {"above the equator", 159, 32, false, 0.065, false},
    {"below the equator", 191, 30, false, -0.052, true},
};

TEST(PointModelTest, EveryGroupIsARingOfItsOwnKindWithGapsOnlyOnTheDishSide) {
    const auto& points = PointModel();
    const P dishAxis = Unit(kDishCentre);
    int covered = 0;
    for (const Group& g : kGroups) {
        SCOPED_TRACE(g.name);
        P centroid{0, 0, 0};
        for (int k = g.first; k < g.first + g.count; ++k) {
            const P p = Of(points[static_cast<std::size_t>(k)]);
            centroid = {centroid.x + p.x / g.count, centroid.y + p.y / g.count, centroid.z + p.z / g.count};
            if (!g.dish) {
                EXPECT_NEAR(Length(p), 4.0, 1e-4) << "point " << k;
                EXPECT_NEAR(Dot(p, kAxis), g.radiusOrHeight, 1e-4) << "point " << k;
            }
        }
        if (g.dish) {
            // A flat ring square to the dish axis, sunk no deeper than the
            // dish centre and no higher than the rim.
            const double depth = Dot(centroid, dishAxis);
            EXPECT_GE(depth, 2.695 - 1e-3);
            EXPECT_LE(depth, 3.57);
            for (int k = g.first; k < g.first + g.count; ++k) {
                const P p = Of(points[static_cast<std::size_t>(k)]);
                EXPECT_NEAR(Length(Minus(p, centroid)), g.radiusOrHeight, 0.002) << "point " << k;
                EXPECT_NEAR(Dot(Minus(p, centroid), dishAxis), 0.0, 0.002) << "point " << k;
            }
        } else {
            // A full ring's points balance about the axis; a ring with points
            // left out leans away from where they were, the dish's side.
            const P offAxis = Minus(centroid, {kAxis.x * g.radiusOrHeight, kAxis.y * g.radiusOrHeight, 0});
            if (g.leavesOutDishSide) {
                EXPECT_LT(Dot(offAxis, dishAxis), -0.05);
            } else {
                EXPECT_NEAR(Length(offAxis), 0.0, 1e-4);
            }
        }
        covered += g.count;
    }
    EXPECT_EQ(covered + 3, models::kPointModelSize);  // with the dish centre and the two poles
}

TEST(PointModelTest, NoTwoPointsCoincide) {
    const auto& points = PointModel();
    for (std::size_t a = 0; a < points.size(); ++a) {
        for (std::size_t b = a + 1; b < points.size(); ++b) {
            EXPECT_GT(Length(Minus(Of(points[a]), Of(points[b]))), 0.05) << a << " and " << b;
        }
    }
}

}  // namespace
