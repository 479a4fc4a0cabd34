#include "models/materials.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tests/models/pose_math.h"
#include "tests/support/gl_test_context.h"

namespace {

using models_test::Dot;
using models_test::Normalised;
using models_test::Vec3;

// The materials as the saver's look is defined: ambient, diffuse, specular.
struct Expected {
    int list;
    float ambient[3];
    float diffuse[3];
    float specular[3];
};

const Expected kLooks[] = {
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

const Vec3 kToLight = Normalised({0.5, 1, 1});
const Vec3 kHalfway = Normalised({kToLight.x, kToLight.y, kToLight.z + 1});  // viewer at infinity
const Vec3 kAwayFromLight = Normalised({-0.5, -1, -1});

// The lit colour under light 0 (ambient 0.2 plus the default global 0.2,
// white diffuse and specular, shininess 100), in 0..255 per channel.
support::Rgb LitColour(const float (&ambient)[3], const float (&diffuse)[3], const float (&specular)[3],
                       const Vec3& normal) {
    const double d = std::max(0.0, Dot(normal, kToLight));
    const double s = d > 0 ? std::pow(std::max(0.0, Dot(normal, kHalfway)), 100.0) : 0.0;
    auto channel = [&](int i) {
        const double c = 0.4 * ambient[i] + d * diffuse[i] + s * specular[i];
        return static_cast<int>(std::lround(std::min(1.0, c) * 255));
    };
    return {channel(0), channel(1), channel(2)};
}

::testing::AssertionResult Near(const support::Rgb& seen, const support::Rgb& want, int tolerance) {
    if (std::abs(seen.r - want.r) <= tolerance && std::abs(seen.g - want.g) <= tolerance &&
        std::abs(seen.b - want.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "saw " << seen.r << "," << seen.g << "," << seen.b << " want "
                                         << want.r << "," << want.g << "," << want.b;
}

// A flat square filling a small frame, lit with one normal for all corners,
// so every pixel shows the lit colour of that normal.
class MaterialsTest : public ::testing::Test {
protected:
    void SetUp() override {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        models::SetUpLighting();
        models::BuildMaterialLists();
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void Square(const Vec3& normal) {
        glBegin(GL_QUADS);
        glNormal3d(normal.x, normal.y, normal.z);
        glVertex2f(-1, -1);
        glVertex2f(1, -1);
        glVertex2f(1, 1);
        glVertex2f(-1, 1);
        glEnd();
    }

    support::Rgb Centre() const { return gl.Pixel(8, 8); }

    support::GlTestContext gl{16, 16};
};

TEST_F(MaterialsTest, EachListSetsItsOwnAmbientDiffuseAndSpecularOverWhatCameBefore) {
    const struct {
        const char* name;
        Vec3 normal;
    } kNormals[] = {{"facing the light", kToLight}, {"mirroring the light", kHalfway}, {"turned away", kAwayFromLight}};
    for (const Expected& look : kLooks) {
        for (const auto& n : kNormals) {
            SCOPED_TRACE(testing::Message() << "list " << look.list << ", normal " << n.name);
            // A different material and a different tracked colour first: the
            // list must replace both, and drawing over red shows it opaque.
            glCallList(3);
            models::TrackColourCalls();
            glColor4f(0, 1, 0, 1);
            Square(kToLight);
            glCallList(1);
            Square(kToLight);
            glCallList(static_cast<GLuint>(look.list));
            Square(n.normal);
            EXPECT_TRUE(Near(Centre(), LitColour(look.ambient, look.diffuse, look.specular, n.normal), 2));
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        }
    }
}

TEST_F(MaterialsTest, ColourCallReplacesAmbientAndDiffuseUntilTheNextListCall) {
    const float colour[3] = {0, 0.5f, 1};
    const float whiteSpecular[3] = {1, 1, 1};
    glCallList(7);  // silver, white specular
    models::TrackColourCalls();
    glColor4f(colour[0], colour[1], colour[2], 1);
    Square(kToLight);
    EXPECT_TRUE(Near(Centre(), LitColour(colour, colour, whiteSpecular, kToLight), 2)) << "colour call";
    Square(kHalfway);
    EXPECT_TRUE(Near(Centre(), LitColour(colour, colour, whiteSpecular, kHalfway), 2)) << "keeps list specular";

    glCallList(5);
    Square(kToLight);
    EXPECT_TRUE(Near(Centre(), LitColour(kLooks[4].ambient, kLooks[4].diffuse, kLooks[4].specular, kToLight), 2))
        << "the next list call wins over the colour";
}

TEST_F(MaterialsTest, NumberNamingNoMaterialChangesNothing) {
    for (GLuint unnamed : {0u, 16u, 200u}) {
        SCOPED_TRACE(testing::Message() << "list " << unnamed);
        glCallList(1);
        glCallList(unnamed);
        Square(kToLight);
        EXPECT_TRUE(Near(Centre(), LitColour(kLooks[0].ambient, kLooks[0].diffuse, kLooks[0].specular, kToLight), 2));
    }
}

TEST_F(MaterialsTest, BuildingTheListsAgainGivesTheSameMaterials) {
    models::BuildMaterialLists();
    glCallList(4);
    Square(kToLight);
    EXPECT_TRUE(Near(Centre(), LitColour(kLooks[3].ambient, kLooks[3].diffuse, kLooks[3].specular, kToLight), 2));
}

}  // namespace
