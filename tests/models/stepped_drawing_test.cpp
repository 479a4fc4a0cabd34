// The drawing of real stepped scenes changes nothing: drawn twice, or in two
// views, a frame shows the same pixels, and the drawing's random numbers are
// exactly those the step set aside for it.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/settings.h"
#include "countdown/simulated_clock.h"
#include "director/drawing_random.h"
#include "director/scene_director.h"
#include "models/scene_drawing.h"
#include "models/scene_stage.h"
#include "tests/models/built_in_pictures.h"
#include "tests/support/gl_test_context.h"

namespace models_test {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 100;

// Each run steps a director from a fixed seed and episode. Chosen frames are drawn twice on the
// full stage and twice in two views, and each pair must match byte for byte.
TEST(SteppedDrawingTest, DrawingAFrameAgainOrInTwoViewsChangesNothing) {
    support::GlTestContext gl(kWidth, kHeight);
    // The second width is the remainder, so the two views cover the frame without a gap even if
    // kWidth were odd.
    const std::vector<models::StageView> twoViews = {{0, 0, kWidth / 2, kHeight},
                                                     {kWidth / 2, 0, kWidth - kWidth / 2, kHeight}};
    // Lives outside the loop because the runs together, not singly, must cover the scenes checked
    // at the end.
    SceneCoverage seen;
    for (const SteppedRun& run : kEverySceneRuns) {
        SCOPED_TRACE(testing::Message() << "seed " << run.seed << ", episode " << static_cast<int>(run.episode));
        config::Settings settings;
        // Declared before the pictures that refer to it, so it is destroyed after them.
        models::SceneStage stage(settings, kWidth, kHeight);
        std::string error;
        ASSERT_TRUE(stage.LoadFirstPicture(error)) << error;
        BuiltInPictures pictures(stage);
        director::SceneDirector director(pictures, settings, director::RunStart{run.seed, run.episode});
        countdown::SimulatedClock clock(countdown::LocalTime{2026, 12, 31, 23, 58, 0, 0});
        models::FrameOverlay overlay;
        for (long long frame = 1; frame <= run.frames; ++frame) {
            const director::FrameEnd end = director.Step(clock.Now()).end;
            // Moves by the same step per frame, so a run does not depend on the real time.
            // Stepping comes before the skip below, so frames that are not drawn still move the
            // scene on.
            clock.Advance(16667);
            // Draws frames 11, 22, 33 and so on, leaving out those the director cut short.
            if (frame % 11 != 0 || end == director::FrameEnd::kCutShort) continue;
            const director::Scene& s = director.GetScene();
            seen.Note(s);
            SCOPED_TRACE(testing::Message() << "frame " << frame << ", state " << s.sceneState << ", style "
                                            << s.PictureStyle << ", picture " << s.CurrentPicture);

            overlay.countdownLine = director.CountdownLine();
            // The previous drawn frame left the two views set, so they are cleared before the
            // full-stage drawing.
            stage.SetViews({});
            stage.DrawFrame(s, overlay);
            const std::vector<std::uint8_t> first = gl.Frame();
            stage.DrawFrame(s, overlay);
            ASSERT_TRUE(gl.Frame() == first) << "a second drawing of the frame differs";

            // The drawing takes exactly the random numbers set aside for it.
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            // A copy, so advancing it leaves the scene's own generator untouched. After as many
            // steps as DrawingRandomCount gives, its state must equal the one DrawScene returns;
            // one number too many or too few would differ.
            director::Random expected = s.drawingRandom;
            for (int n = director::DrawingRandomCount(s); n > 0; --n) expected.Next();
            ASSERT_EQ(models::DrawScene(s, stage.Drawing()).State(), expected.State());

            stage.SetViews(twoViews);
            stage.DrawFrame(s, overlay);
            const std::vector<std::uint8_t> split = gl.Frame();
            stage.DrawFrame(s, overlay);
            ASSERT_TRUE(gl.Frame() == split) << "a second drawing in two views differs";
        }
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_EQ(pictures.errors, "");
    }
    // Without these checks the test could pass although the runs never reached the scenes that
    // matter.
    EXPECT_TRUE(seen.style[0] && seen.style[1] && seen.style[2]) << "every projection style drawn";
    EXPECT_TRUE(seen.emptyBeam) << "the empty beam drawn";
    EXPECT_TRUE(seen.stunned && seen.gunnerBand) << "the gunners' episode drawn";
    EXPECT_TRUE(seen.cutHalves) << "the cut halves drawn";
}

}  // namespace
}  // namespace models_test
