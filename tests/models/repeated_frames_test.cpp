// A frame the buffer already holds is not drawn again, and nothing that
// changes a frame's pixels passes for a repeat: the bookkeeping over the
// records, then a stage drawing a still scene while one thing at a time
// changes, each frame checked against the same frame drawn whole.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "config/settings.h"
#include "countdown/simulated_clock.h"
#include "director/scene_director.h"
#include "models/repeated_frames.h"
#include "models/scene_stage.h"
#include "tests/models/built_in_pictures.h"
#include "tests/support/gl_test_context.h"

namespace models_test {
namespace {

// --- The bookkeeping. ---

TEST(RepeatedFramesTest, AFrameIsTheBuffersOnlyAfterTheSameCallsRanTwice) {
    struct Frame {
        std::uint32_t record;  // which calls the frame makes
        int age;               // the back buffer's age
        bool shown;            // the buffer already holds it
    };
    const struct {
        const char* rule;
        std::vector<Frame> frames;
    } kCases[] = {
        {"the same calls a third time in a row", {{1, 1, false}, {1, 1, false}, {1, 1, true}, {1, 1, true}}},
        {"one change starts the count again", {{1, 1, false}, {1, 1, false}, {2, 1, false}, {2, 1, false}, {2, 1, true}}},
        {"back to an older record is a change too", {{1, 1, false}, {1, 1, false}, {1, 1, true}, {2, 1, false}, {1, 1, false}}},
        {"a buffer of unknown contents is drawn", {{1, 1, false}, {1, 1, false}, {1, 0, false}, {1, 1, true}}},
        {"a buffer two frames old needs one more repeat", {{1, 2, false}, {1, 2, false}, {1, 2, false}, {1, 2, true}}},
    };
    for (const auto& c : kCases) {
        models::RepeatedFrames repeated;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            const Frame& f = c.frames[i];
            models::DrawingRecord record{f.record, 7};
            EXPECT_EQ(repeated.AlreadyShown(record, f.age), f.shown)
                << c.rule << ", frame " << i;
        }
    }
    models::RepeatedFrames repeated;
    const auto shown = [&repeated] {
        models::DrawingRecord record{5};
        return repeated.AlreadyShown(record, 1);
    };
    for (int i = 0; i < 3; ++i) shown();
    repeated.Forget();
    EXPECT_FALSE(shown()) << "after Forget the records say nothing";
    EXPECT_FALSE(shown());
    EXPECT_TRUE(shown());
}

// --- On a stage. ---

constexpr int kWidth = 320;
constexpr int kHeight = 200;

// A stage in the bounded clear mode and the scene of a stepped run at one
// frame; each change below is made to a copy of the run's state.
struct StillScene {
    StillScene(std::uint32_t seed, director::EpisodeOnDemand episode, int frames)
        : stage(settings, kWidth, kHeight), pictures(stage) {
        std::string error;
        EXPECT_TRUE(stage.LoadFirstPicture(error)) << error;
        stage.SetClearMode(models::ClearMode::kBounded);
        stage.SetClearBreakEven(1.0);
        director::SceneDirector director(pictures, settings, director::RunStart{seed, episode});
        countdown::SimulatedClock clock(countdown::LocalTime{2026, 12, 31, 23, 58, 0, 0});
        for (int frame = 0; frame < frames; ++frame) {
            director.Step(clock.Now());
            clock.Advance(16667);
        }
        scene = director.GetScene();
    }
    config::Settings settings;
    models::SceneStage stage;
    BuiltInPictures pictures;
    director::Scene scene;
};

TEST(RepeatedFramesTest, NothingThatChangesTheFrameIsTakenForARepeat) {
    setenv("LP_NUM_THREADS", "0", 0);
    support::GlTestContext gl(kWidth, kHeight);
    struct Frame {
        director::Scene scene;
        std::string countdown = "0 Years, 0 Days, 0 Hours, 2 Minutes, 0 Seconds";
        std::string fps;
        int textScale = 1;
        int age = 1;
    };
    // The walking robot (seed 7, frame 90) unless said otherwise.
    const struct {
        const char* what;
        std::function<void(Frame&, StillScene&)> change;
        bool stunned = false;     // the stunned robot instead, its rings drawn from random numbers
        bool newCalls = true;     // false: the same calls, into a buffer that lost what it held
    } kChanges[] = {
        {"the robot turns its head", [](Frame& f, StillScene&) { f.scene.headTurn += 5; }},
        {"the rings' random numbers", [](Frame& f, StillScene&) { f.scene.drawingRandom.Below(100); }, true},
        {"the robot's colour", [](Frame& f, StillScene&) { f.scene.bodyColour = 1; }},
        {"the countdown ticks", [](Frame& f, StillScene&) { f.countdown = "0 Years, 0 Days, 0 Hours, 1 Minutes, 59 Seconds"; }},
        {"the host's line comes", [](Frame& f, StillScene&) { f.fps = "59 fps"; }},
        {"the text doubles", [](Frame& f, StillScene&) { f.textScale = 2; }},
        {"the buffer's contents are lost", [](Frame& f, StillScene&) {
             glClearColor(0.5f, 0.25f, 0.75f, 0);
             glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
             glClearColor(0, 0, 0, 0);
             f.age = 0;
         }, false, false},
        {"another picture prepared for the same scene", [](Frame&, StillScene& still) {
             director::PictureMarkerCounts markers;
             std::string error;
             EXPECT_TRUE(still.stage.PreparePicture(3, 0, markers, error)) << error;
         }},
        {"the same frame in two views", [](Frame&, StillScene& still) {
             still.stage.SetViews({{0, 0, kWidth / 2, kHeight}, {kWidth / 2, 0, kWidth / 2, kHeight}});
         }},
    };
    for (const auto& c : kChanges) {
        SCOPED_TRACE(c.what);
        StillScene still(c.stunned ? 5 : 7, c.stunned ? director::EpisodeOnDemand::kGunner
                                                       : director::EpisodeOnDemand::kNone,
                         c.stunned ? 300 : 90);
        if (c.stunned) {
            ASSERT_TRUE(still.scene.stunned);
        }
        Frame frame;
        frame.scene = still.scene;
        // Drawn as the stage draws it, then whole into the same buffer, which
        // leaves the buffer as the stage's next frame expects it.
        const auto draw = [&](const Frame& f) {
            models::FrameOverlay overlay;
            overlay.countdownLine = f.countdown.c_str();
            overlay.fpsLine = f.fps.c_str();
            still.stage.SetTextScale(f.textScale);
            still.stage.DrawFrame(f.scene, overlay, f.age);
            const std::vector<std::uint8_t> bounded = gl.Frame();
            const bool repeated = still.stage.LastFrameRepeated();
            still.stage.ClearBuffers();
            still.stage.DrawScene(f.scene);
            still.stage.DrawOverlay(overlay);
            EXPECT_TRUE(bounded == gl.Frame()) << "not the frame drawn whole";
            return repeated;
        };
        for (int i = 0; i < 3; ++i) draw(frame);
        ASSERT_TRUE(draw(frame)) << "a still scene is not drawn again";
        c.change(frame, still);
        EXPECT_FALSE(draw(frame)) << "the change is drawn";
        frame.age = 1;
        // Drawn whole into a buffer that lost its contents, the same calls
        // leave it as it was: the next frame is the buffer's already.
        EXPECT_EQ(draw(frame), !c.newCalls) << "the frame after the change";
        bool stillAgain = false;
        for (int i = 0; i < 3 && !stillAgain; ++i) stillAgain = draw(frame);
        EXPECT_TRUE(stillAgain) << "then still again";
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace models_test
