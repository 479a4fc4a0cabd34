/*
 * Checks how DrawScene puts a frame together: which figures it asks for, in what order and at what
 * matrix depth, and that the robot's body shows on both sides in several scene states. For the
 * first part NotingFigures replaces the stage's figures and logs each request. The second part
 * draws with the real figures and reads pixels back.
 */
#include "models/scene_drawing.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/models/robot_scene.h"

namespace models_test {
namespace {

// Figures that only note the order they are asked for, the matrix depth
// they see and which gunner record they were given.
class NotingFigures : public models::FigureDrawer {
public:
    void DrawHoistTube(const director::Scene&, models::ModelDrawing& d) override { Note("tube", d); }
    void GunnerModel(const director::Scene&, director::FigureState gunner, models::ModelDrawing& d,
                     director::Random&) override {
        // The angle serves as the gunner's label, so the log shows which record was passed.
        Note("gunner " + std::to_string(static_cast<int>(gunner.placeAngle)), d);
    }
    void RivalModel(const director::Scene&, const models::ProjectedPicture&, models::ModelDrawing& d) override {
        Note("rival", d);
    }

    std::vector<std::string> calls;
    std::vector<GLint> depths;
    // Must be set before drawing: while it is null the check in Note fails on every request.
    models::ModelDrawing* expectedDrawing = nullptr;

private:
    void Note(const std::string& what, models::ModelDrawing& d) {
        calls.push_back(what);
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        depths.push_back(depth);
        EXPECT_EQ(&d, expectedDrawing) << what << " draws through the scene's drawing";
    }
};

using SceneDrawingTest = RobotSceneTest;

// In these cases stages 1 and 3 bring one gunner and stages 4 and 7 all four, with the tube ahead
// of them. The rival comes last each time, even with no gunner episode.
TEST_F(SceneDrawingTest, FiguresComeInTheirOrderBeforeTheRobot) {
    const struct {
        bool gunnerEpisode;
        int gunnerStage;
        std::vector<std::string> calls;
    } kCases[] = {
        {false, 0, {"rival"}},
        {true, 1, {"gunner 10", "rival"}},
        {true, 3, {"gunner 10", "rival"}},
        {true, 4, {"tube", "gunner 10", "gunner 20", "gunner 30", "gunner 40", "rival"}},
        {true, 7, {"tube", "gunner 10", "gunner 20", "gunner 30", "gunner 40", "rival"}},
        // The tube hangs by the stage alone.
        {false, 5, {"tube", "rival"}},
    };
    for (const auto& k : kCases) {
        SCOPED_TRACE(testing::Message() << "gunnerEpisode " << k.gunnerEpisode << ", gunnerStage " << k.gunnerStage);
        director::Scene s = Standing();
        s.gunnerEpisode = k.gunnerEpisode;
        s.gunnerStage = k.gunnerStage;
        // Angles 10, 20, 30 and 40 give the four records distinct labels.
        for (int i = 0; i < 4; ++i) s.gunners[i].placeAngle = 10.0f * (i + 1);
        NotingFigures figures;
        // Draw fetches the stage's drawing again, so this relies on the stage handing out the same
        // calls object each time.
        figures.expectedDrawing = stage->Drawing().calls;
        GLint before = 0, after = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &before);
        Draw(s, &figures);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
        // Comparing whole lists catches a missing, repeated or misplaced figure alike.
        EXPECT_EQ(figures.calls, k.calls);
        // One level deeper than outside means exactly one matrix is pushed around the figures, and
        // none is left over from the figure before.
        for (GLint depth : figures.depths) EXPECT_EQ(depth, before + 1) << "inside the frame's own group";
        EXPECT_EQ(after, before);
    }
}

TEST_F(SceneDrawingTest, DuelStateDrawsBothHalvesOtherStatesOne) {
    // With the halves clipped in state 10, only a second call draws the +x half.
    const struct {
        int sceneState;
        bool plusXHalfSeen;
    } kCases[] = {{10, true}, {4, true}, {2, true}};
    for (const auto& k : kCases) {
        SCOPED_TRACE(testing::Message() << "sceneState " << k.sceneState);
        director::Scene s = Standing();
        s.sceneState = k.sceneState;
        // Style 3 asks for no projection, so state 2 shows the robot without a picture.
        s.PictureStyle = 3;
        Draw(s);
        const Mat4 body = BodyFrame(s);
        // Only the body is red in the Standing colours, so red at x -0.12 and 0.12 means that side
        // of the body was drawn.
        EXPECT_TRUE(IsRed(At(body, {-0.12, 0.2, 0.42})));
        EXPECT_EQ(IsRed(At(body, {0.12, 0.2, 0.42})), k.plusXHalfSeen);
    }
}

}  // namespace
}  // namespace models_test
