#include "models/point_model.h"

#include <cmath>

namespace models {

namespace {

struct V {
    double x, y, z;
};

V operator+(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V operator*(double k, V a) { return {k * a.x, k * a.y, k * a.z}; }
double Dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(V a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
V Unit(V a) { return (1.0 / Length(a)) * a; }
V Cross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

constexpr double kRadius = 4.0;
constexpr double kDegrees = M_PI / 180.0;
constexpr int kRingPoints = 16;

// The dish: its deepest point, and the centre and first point of its rim,
// which lies on the globe's surface.
constexpr V kDishCentre = {2.387, -1.252, 0};
constexpr V kRimCentre = {3.156, -1.649, 0};
constexpr V kRimFirst = {3.858, -0.287, 0};
constexpr double kRimRadius = 1.532;

// The globe's own frame: the polar axis, leaning 10 degrees towards -x, and
// two directions across it; longitude 0 lies in the x-y plane on the +x side,
// which is where the dish is.
const double kLean = 10.0 * kDegrees;
const V kAxis = {-std::sin(kLean), std::cos(kLean), 0};
const V kAcross = {std::cos(kLean), std::sin(kLean), 0};
const V kDepth = {0, 0, 1};

class Builder {
public:
    explicit Builder(std::array<ModelPoint, kPointModelSize>& points) : points_(points) {}

    void Add(V p) {
        points_[next_++] = {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
    }

    // A ring of the dish, centred on the axis through the globe's centre and
    // the dish centre and square to it, its first point towards the rim's
    // first point. The smaller the ring, the deeper it sinks: its centre
    // moves from the rim's towards the dish centre with the square of its
    // radius, so the rings lie on a bowl.
    void DishRing(double radius) {
        const V axis = Unit(kDishCentre);
        const double bottom = Dot(kDishCentre, axis);
        const double rim = Dot(kRimCentre, axis);
        const double depth = (radius / kRimRadius) * (radius / kRimRadius);
        const V centre = (bottom + depth * (rim - bottom)) * axis;
        const V towardsFirst = kRimFirst - kRimCentre;
        const V first = Unit(towardsFirst - Dot(towardsFirst, axis) * axis);
        const V second = Cross(axis, first);
        for (int k = 0; k < kRingPoints; ++k) {
            const double a = 2.0 * M_PI * k / kRingPoints;
            Add(centre + radius * (std::cos(a) * first + std::sin(a) * second));
        }
    }

    // A point at height h up the axis and longitude lon (radians) on a ring
    // of the given radius.
    static V OnRing(double height, double radius, double lon) {
        return height * kAxis + radius * (std::cos(lon) * kAcross + std::sin(lon) * kDepth);
    }

    // `count` points evenly spaced around a ring, the first `phase` steps
    // from longitude 0, leaving out those whose step index is listed.
    template <int N>
    void Ring(double height, int count, double phase, const int (&leftOut)[N]) {
        const double radius = std::sqrt(kRadius * kRadius - height * height);
        for (int k = 0; k < count; ++k) {
            bool skip = false;
            for (int out : leftOut) skip = skip || out == k;
            if (!skip) Add(OnRing(height, radius, 2.0 * M_PI * (k + phase) / count));
        }
    }
    void Ring(double height, int count) {
        const int none[1] = {-1};
        Ring(height, count, 0.0, none);
    }

    void Latitude(double degrees) { Ring(kRadius * std::sin(degrees * kDegrees), kRingPoints); }
    template <int N>
    void Latitude(double degrees, const int (&leftOut)[N]) {
        Ring(kRadius * std::sin(degrees * kDegrees), kRingPoints, 0.0, leftOut);
    }

    int Count() const { return next_; }

private:
    std::array<ModelPoint, kPointModelSize>& points_;
    int next_ = 0;
};

std::array<ModelPoint, kPointModelSize> BuildPointModel() {
    std::array<ModelPoint, kPointModelSize> points{};
    Builder b(points);
    b.Add(kDishCentre);
    b.DishRing(kRimRadius);
    b.DishRing(0.766);
    b.DishRing(1.149);
    b.DishRing(0.383);
    b.Add(-kRadius * kAxis);  // lower pole
    b.Latitude(-67.5);
    // The dish sits at longitude 0, about 38 degrees below the equator: the
    // rings it cuts lose the points nearest its middle.
    const int nearDish[] = {0};
    b.Latitude(-45.0, nearDish);
    const int inDish[] = {15, 0, 1};
    b.Latitude(-22.5, inDish);
    b.Latitude(22.5);
    b.Latitude(45.0);
    b.Latitude(67.5);
    b.Add(kRadius * kAxis);  // upper pole
    b.Ring(0.065, 32);
    // Half a step round, so that the two points left out straddle the dish.
    const int besideDish[] = {31, 0};
    b.Ring(-0.052, 32, 0.5, besideDish);
    return points;
}

}  // namespace

const std::array<ModelPoint, kPointModelSize>& PointModel() {
    static const std::array<ModelPoint, kPointModelSize> points = BuildPointModel();
    return points;
}

}  // namespace models
