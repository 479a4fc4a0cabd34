#pragma once

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include "director/drawing_random.h"
#include "director/random.h"
#include "director/scene_state.h"
#include <memory>

#include "models/scene_drawing.h"
#include "models/scene_stage.h"
#include "tests/models/pose_math.h"
#include "tests/support/gl_test_context.h"

namespace models_test {

// Arrived and idle: facing the viewer, upright; red body, green head,
// yellow other parts, so each part shows by its hue.
inline director::Scene StandingRobot() {
    director::Scene s;
    s.walkingIn = false;
    s.walkOffset = 0;
    s.heading = 0;
    s.stance = 1;
    s.bodyColour = 1;
    s.headColour = 4;
    s.otherColour = 6;
    return s;
}

// The saver's stage in an offscreen frame, and the robot standing still in
// front of the viewer.
class RobotSceneTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;
    static constexpr std::uint32_t kSceneSeed = 4242;

    void SetUp() override {
        stage = std::make_unique<models::SceneStage>(config::Settings{}, kWidth, kHeight);
        mainQuadric = stage->MainQuadric();
        secondQuadric = stage->SecondQuadric();
    }
    void TearDown() override { stage.reset(); }

    static director::Scene Standing() { return StandingRobot(); }

    // Drawing random numbers for the models called one by one, as a scene's
    // drawing would start them.
    director::Random& Jitter() { return jitter; }

    // Draws the scene as the stage does; figures and projector, when given,
    // stand in for the stage's own.
    void Draw(const director::Scene& scene, models::FigureDrawer* figures = nullptr,
              models::PictureProjector* projector = nullptr) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        models::SceneDrawing drawing = stage->Drawing();
        if (figures != nullptr) drawing.figures = figures;
        if (projector != nullptr) drawing.projector = projector;
        models::GlDrawing immediate({mainQuadric, secondQuadric, nullptr, nullptr});
        if (immediateMode) drawing.calls = &immediate;
        models::DrawScene(scene, drawing);
        glFinish();
    }

    ScreenPoint Where(const Mat4& frame, const Vec3& point) const {
        return Project(frame.Point(point), kWidth, kHeight);
    }

    // The colour a viewer sees where a point of the given frame lands.
    support::Rgb At(const Mat4& frame, const Vec3& point) const {
        const ScreenPoint p = Where(frame, point);
        return gl.Pixel(p.x, p.y);
    }

    support::GlTestContext gl{kWidth, kHeight};
    std::unique_ptr<models::SceneStage> stage;
    GLUquadric* mainQuadric = nullptr;
    GLUquadric* secondQuadric = nullptr;
    director::Random jitter{director::DrawingRandomSeed(kSceneSeed)};
    bool immediateMode = false;  // draw the quadrics without the stage's display lists
};

// Hues of the Standing() colours, with room for shading and anti-aliasing.
inline bool IsRed(const support::Rgb& c) { return c.r > 60 && c.g * 3 < c.r && c.b * 3 < c.r; }
inline bool IsGreen(const support::Rgb& c) { return c.g > 40 && c.r * 3 < c.g && c.b * 3 < c.g; }
inline bool IsYellow(const support::Rgb& c) { return c.r > 60 && c.g > 60 && c.b * 3 < c.g && std::abs(c.r - c.g) < 40; }
inline bool IsDark(const support::Rgb& c) { return c.r < 40 && c.g < 40 && c.b < 40; }
// The discharge blue of the stun rings: the only blue-dominant colour then.
inline bool IsDischarge(const support::Rgb& c) { return c.b > 80 && c.b > c.r + 40 && c.b > c.g + 20; }

}  // namespace models_test
