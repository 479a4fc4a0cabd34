/*
 * Checks the projection, viewport and fixed GL settings that the scene view sets up, by reading
 * them back from a small offscreen context. The expected matrix entries come from the standard
 * perspective formula, and a second test covers resizing.
 */
#include "models/scene_view.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/gl_test_context.h"

namespace {

TEST(SceneViewTest, PerspectiveOf45DegreesFromNearOneToFarTwenty) {
    const struct {
        int width, height;
        double aspect;  // as the view must compute it
    } kCases[] = {
        {1280, 720, static_cast<double>(1280.0f / 720.0f)},
        {565, 317, static_cast<double>(565.0f / 317.0f)},  // a host's preview window
        {300, 400, 0.75},
        {64, 0, 64.0},  // no height: one row, never an infinite aspect
    };
    support::GlTestContext gl(64, 64);
    for (const auto& k : kCases) {
        SCOPED_TRACE(testing::Message() << k.width << "x" << k.height);
        glMatrixMode(GL_TEXTURE);  // the view must leave the modelview current
        models::SetUpSceneView(k.width, k.height);
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);

        GLfloat p[16];
        glGetFloatv(GL_PROJECTION_MATRIX, p);
        // Cotangent of half the 45 degree angle, about 2.414. For 300x400 the x scale is then
        // 2.414 / 0.75, about 3.219.
        const double f = 1 / std::tan(22.5 * M_PI / 180);
        EXPECT_NEAR(p[0], f / k.aspect, 1e-5);
        EXPECT_NEAR(p[5], f, 1e-5);
        // With near 1 and far 20 these are (far + near) / (near - far) and 2 * far * near / (near
        // - far).
        EXPECT_NEAR(p[10], -21.0 / 19.0, 1e-5);
        EXPECT_NEAR(p[14], -40.0 / 19.0, 1e-5);
        EXPECT_EQ(p[11], -1.0f);

        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], k.width);
        EXPECT_EQ(viewport[3], k.height < 1 ? 1 : k.height);
    }
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[0] + clear[1] + clear[2] + clear[3], 0.0f) << "black";
    GLint shade = 0;
    glGetIntegerv(GL_SHADE_MODEL, &shade);
    EXPECT_EQ(shade, GL_SMOOTH);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH));
}

TEST(SceneViewTest, ResizeFollowsTheWindowWithoutStackingProjections) {
    support::GlTestContext gl(64, 64);
    models::SetUpSceneView(800, 600);
    models::ResizeSceneView(400, 100);
    // Multiplying onto the old projection instead of replacing it would change the scales with
    // each call. The expected x scale uses only the last size, 400 / 100 = 4.
    models::ResizeSceneView(400, 100);
    GLfloat p[16];
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    const double f = 1 / std::tan(22.5 * M_PI / 180);
    EXPECT_NEAR(p[0], f / 4, 1e-5);
    EXPECT_NEAR(p[5], f, 1e-5);
}

}  // namespace
