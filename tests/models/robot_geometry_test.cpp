/*
 * Renders each pose twice through the fixture's Draw, once without the stage's display lists and
 * once with them, and requires byte-identical frames; a separate test checks the Built flag across
 * Build and Release.
 */
#include "models/robot_geometry.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "tests/models/robot_scene.h"

namespace models_test {
namespace {

using RobotGeometryTest = RobotSceneTest;

TEST_F(RobotGeometryTest, DisplayListsDrawTheSamePicturesAsImmediateMode) {
    const struct {
        const char* name;
        float heading, stance, topple, headTurn;
        bool stunned;
        int sceneState, duelFacing;
    } kPoses[] = {
        {"standing", 0, 1, 0, 0, false, 4, 0},
        {"leaning, turned", 35, 0, 0, -50, false, 4, 0},
        {"stunned, falling", 90, 0.5f, 0.4f, 20, true, 4, 0},
        {"cut halves", 10, 1, 0.7f, 0, false, 10, 2},
    };
    ASSERT_TRUE(stage->Geometry().Built());
    for (const auto& k : kPoses) {
        SCOPED_TRACE(k.name);
        director::Scene s = Standing();
        s.heading = k.heading;
        s.stance = k.stance;
        s.topple = k.topple;
        s.headTurn = k.headTurn;
        s.stunned = k.stunned;
        s.sceneState = k.sceneState;
        s.duelFacing = k.duelFacing;
        // Both robotDraw entries get the same phase, so the pose is fully fixed before the two
        // draws.
        s.robotDraw[0].stunPhase = s.robotDraw[1].stunPhase = 0.3f;

        // Makes Draw pass a null geometry, so the quadrics are drawn directly.
        immediateMode = true;
        Draw(s);
        // Must be read before the next Draw, which clears the colour buffer.
        const std::vector<std::uint8_t> immediate = gl.Frame();
        immediateMode = false;
        Draw(s);
        const std::vector<std::uint8_t> listed = gl.Frame();
        // Compared inside EXPECT_TRUE so a mismatch doesn't print pixel bytes.
        EXPECT_TRUE(immediate == listed) << "frames differ";
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST(RobotGeometryLists, ReleasedListsAreNoLongerBuilt) {
    // Declared first: the list calls need a current GL context, and it is destroyed last.
    support::GlTestContext gl{64, 64};
    GLUquadric* quadric = gluNewQuadric();
    models::RobotGeometry lists;
    lists.Build(quadric);
    EXPECT_TRUE(lists.Built());
    lists.Release();
    EXPECT_FALSE(lists.Built());
    gluDeleteQuadric(quadric);
}

}  // namespace
}  // namespace models_test
