#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/models/pose_math.h"
#include "tests/support/gl_test_context.h"

// How the saver's materials look under its one light, worked out by hand
// from the lighting equation, to check rendered pixels against.
namespace models_test {

struct Look {
    int list;
    float ambient[3];
    float diffuse[3];
    float specular[3];
};

// Ambient, diffuse and specular of materials 1..15 (element n - 1).
const Look kLooks[] = {
    {1, {1, 0, 0}, {1, 0, 0}, {1, 1, 1}},
    {2, {1, 0, 1}, {1, 0, 1}, {0.75f, 0.75f, 0.75f}},
    {3, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}},
    {4, {0, 0.4f, 0}, {0, 0.6f, 0}, {0.8f, 0.8f, 0.8f}},
    {5, {0.1f, 0.1f, 0.1f}, {0, 0, 0}, {1, 1, 1}},  // black: faint ambient, white highlight
    {6, {0.75f, 0.75f, 0}, {1, 1, 0}, {0.25f, 0.25f, 0.25f}},
    {7, {0.5f, 0.5f, 0.5f}, {0.7f, 0.7f, 0.7f}, {1, 1, 1}},
    {8, {0, 0, 0.6f}, {0, 0, 0.6f}, {0, 0, 0.6f}},  // blue: a blue highlight
    {9, {0, 0, 0.6f}, {0, 0, 0.6f}, {0, 0, 0.6f}},
    {10, {0, 0, 0.8f}, {0, 0, 0.8f}, {0, 0, 0.8f}},
    {11, {0, 0, 0}, {0.25f, 0.18f, 0}, {0, 0, 0}},
    {12, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    {13, {0, 0, 0}, {0.45f, 0.18f, 0}, {0, 0, 0}},
    {14, {0.25f, 0.35f, 1}, {0.25f, 0.35f, 1}, {0.25f, 0.35f, 1}},
    {15, {0, 0, 0}, {0.4f, 0.4f, 0.4f}, {0.1f, 0.1f, 0.1f}},
};

inline const Look& LookOf(int list) { return kLooks[list - 1]; }

inline Vec3 ToLight() { return Normalised({0.5, 1, 1}); }
inline Vec3 Halfway() {  // between the light and a viewer at infinity
    const Vec3 l = ToLight();
    return Normalised({l.x, l.y, l.z + 1});
}

// Lit colour for an eye-space normal under light 0 (ambient 0.2 plus the
// default global 0.2, white diffuse and specular, shininess 100), 0..255.
inline support::Rgb LitColour(const Look& m, const Vec3& normal) {
    const double d = std::max(0.0, Dot(normal, ToLight()));
    const double s = d > 0 ? std::pow(std::max(0.0, Dot(normal, Halfway())), 100.0) : 0.0;
    auto channel = [&](int i) {
        const double c = 0.4 * m.ambient[i] + d * m.diffuse[i] + s * m.specular[i];
        return static_cast<int>(std::lround(std::min(1.0, c) * 255));
    };
    return {channel(0), channel(1), channel(2)};
}

inline ::testing::AssertionResult Near(const support::Rgb& seen, const support::Rgb& want, int tolerance) {
    if (std::abs(seen.r - want.r) <= tolerance && std::abs(seen.g - want.g) <= tolerance &&
        std::abs(seen.b - want.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "saw " << seen.r << "," << seen.g << "," << seen.b << " want "
                                         << want.r << "," << want.g << "," << want.b;
}

}  // namespace models_test
