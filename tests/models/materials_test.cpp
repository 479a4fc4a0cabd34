/*
 * Checks the material display lists by rendering: each test calls lists and colour calls, draws a
 * full-frame square with a chosen normal, and compares the centre pixel with the colour LitColour
 * works out on the CPU. The fixture sets lighting and builds the lists before each test. Material
 * state carries over between draws, so the order of calls inside a test is what is being tested.
 */
#include "models/materials.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "tests/models/lit_colour.h"
#include "tests/support/gl_test_context.h"

namespace {

using models_test::kLooks;
using models_test::LitColour;
using models_test::LookOf;
using models_test::Near;
using models_test::Normalised;
using models_test::Vec3;

// Three normals separate the lighting terms. Facing the light, diffuse is full and the highlight
// almost nil (0.913 to the power 100); at the halfway normal the highlight is full; turned away,
// only 0.4 x ambient is left.
const Vec3 kToLight = models_test::ToLight();
const Vec3 kHalfway = models_test::Halfway();
const Vec3 kAwayFromLight = Normalised({-0.5, -1, -1});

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

    // Constructed with the fixture, so before SetUp makes its first GL call.
    support::GlTestContext gl{16, 16};
};

TEST_F(MaterialsTest, EachListSetsItsOwnAmbientDiffuseAndSpecularOverWhatCameBefore) {
    const struct {
        const char* name;
        Vec3 normal;
    } kNormals[] = {{"facing the light", kToLight}, {"mirroring the light", kHalfway}, {"turned away", kAwayFromLight}};
    for (const models_test::Look& look : kLooks) {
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
            // List 4 turned away, for example, wants green 0.4 x 0.4 x 255, rounded to 41; the
            // tolerance of 2 absorbs rounding.
            EXPECT_TRUE(Near(Centre(), LitColour(look, n.normal), 2));
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        }
    }
}

TEST_F(MaterialsTest, ColourCallReplacesAmbientAndDiffuseUntilTheNextListCall) {
    // Tracked colour (0, 0.5, 1) with silver's white highlight.
    const models_test::Look tracked = {0, {0, 0.5f, 1}, {0, 0.5f, 1}, {1, 1, 1}};
    glCallList(7);  // silver, white specular
    models::TrackColourCalls();
    glColor4f(0, 0.5f, 1, 1);
    Square(kToLight);
    EXPECT_TRUE(Near(Centre(), LitColour(tracked, kToLight), 2)) << "colour call";
    // Here the highlight lifts red from 0 to 255, which the tracked colour alone could not do.
    Square(kHalfway);
    EXPECT_TRUE(Near(Centre(), LitColour(tracked, kHalfway), 2)) << "keeps list specular";

    // List 5 wants a near-black 10 in each channel, so leftover tracking would show as bright
    // blue-green.
    glCallList(5);
    Square(kToLight);
    EXPECT_TRUE(Near(Centre(), LitColour(LookOf(5), kToLight), 2))
        << "the next list call wins over the colour";
}

TEST_F(MaterialsTest, NumberNamingNoMaterialChangesNothing) {
    // 0 and 16 lie just outside the materials 1..15.
    for (GLuint unnamed : {0u, 16u, 200u}) {
        SCOPED_TRACE(testing::Message() << "list " << unnamed);
        glCallList(1);
        glCallList(unnamed);
        Square(kToLight);
        EXPECT_TRUE(Near(Centre(), LitColour(LookOf(1), kToLight), 2));
    }
}

TEST_F(MaterialsTest, BuildingTheListsAgainGivesTheSameMaterials) {
    // SetUp has already built them once.
    models::BuildMaterialLists();
    glCallList(4);
    Square(kToLight);
    EXPECT_TRUE(Near(Centre(), LitColour(LookOf(4), kToLight), 2));
}

}  // namespace
