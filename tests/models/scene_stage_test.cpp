#include "models/scene_stage.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "director/scene_state.h"
#include "tests/models/robot_scene.h"
#include "tests/support/gl_test_context.h"

namespace models_test {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

// One stage in a fresh offscreen context per test, as a host makes it.
class SceneStageTest : public ::testing::Test {
protected:
    std::unique_ptr<models::SceneStage> MakeStage(bool countdownVisible) {
        config::Settings settings;
        settings.countDown = countdownVisible;
        return std::make_unique<models::SceneStage>(settings, kWidth, kHeight);
    }

    // Pixels in the rectangle that are mostly yellow (the text colour).
    int YellowPixels(int left, int top, int width, int height) const {
        int n = 0;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x) {
                const support::Rgb c = gl.Pixel(x, y);
                n += c.r > 150 && c.g > 150 && c.b < 80;
            }
        return n;
    }

    support::GlTestContext gl{kWidth, kHeight};
};

TEST_F(SceneStageTest, HoldsOnePictureTextureAndTheMarkersOfTheLastLoad) {
    auto stage = MakeStage(true);
    std::string error;
    director::PictureMarkerCounts counts;
    ASSERT_TRUE(stage->LoadFirstPicture(error)) << error;
    const GLuint first = stage->Picture().texture;
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(glIsTexture(first));
    ASSERT_EQ(stage->Picture().markers, &stage->Pictures().Markers());

    // A face picture scanned for its cut-outs: the old texture goes, the
    // markers are the face's.
    director::Scene face;
    face.CurrentPicture = 36;  // the first face picture
    face.PictureStyle = director::kOutlineStyle;
    ASSERT_TRUE(stage->PreparePicture(face.CurrentPicture, face.PictureStyle, counts, error)) << error;
    stage->MakePictureTexture();
    EXPECT_NE(stage->Picture().texture, 0u);
    EXPECT_GT(stage->Picture().markers->Outline(pictures::MarkerColour::Red).count, 2);
    // What the frame step is told of them: every marker point, every drawn
    // cut-out vertex.
    const pictures::PictureMarkers& markers = stage->Pictures().Markers();
    int vertices = 0;
    for (const pictures::MarkerOutline& outline : markers.outlines) vertices += outline.count;
    EXPECT_EQ(counts.markerPoints, markers.markerPoints.count);
    EXPECT_EQ(counts.outlineVertices, vertices);
    EXPECT_GT(vertices, 2);

    // NoPicture leaves no texture at all, and keeps the markers it finds.
    director::Scene none;
    none.CurrentPicture = pictures::kNoPicture;
    director::PictureMarkerCounts kept;
    ASSERT_TRUE(stage->PreparePicture(none.CurrentPicture, none.PictureStyle, kept, error)) << error;
    stage->MakePictureTexture();
    EXPECT_EQ(stage->Picture().texture, 0u);
    EXPECT_EQ(kept.markerPoints, counts.markerPoints);
    EXPECT_EQ(kept.outlineVertices, counts.outlineVertices);

    ASSERT_TRUE(stage->PreparePicture(face.CurrentPicture, face.PictureStyle, counts, error)) << error;

    stage->MakePictureTexture();
    const GLuint last = stage->Picture().texture;
    stage.reset();
    EXPECT_FALSE(glIsTexture(last)) << "the stage's texture outlives it";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SceneStageTest, OverlayShowsTheCountdownOnlyWhenSwitchedOnAndTheHostsLine) {
    const struct {
        bool countdownVisible;
        const char* fpsLine;
        bool wantCountdown, wantFps;
    } kCases[] = {
        {true, nullptr, true, false},
        {false, nullptr, false, false},
        {false, "60.0 fps", false, true},
        {true, "", true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "countdown " << c.countdownVisible << ", fps "
                                        << (c.fpsLine ? c.fpsLine : "none"));
        auto stage = MakeStage(c.countdownVisible);
        models::FrameOverlay overlay;
        overlay.countdownLine = "0 years, 1 days";
        overlay.fpsLine = c.fpsLine;
        director::Scene scene;
        scene.walkOffset = 5;  // the robot off to the side, out of the text's way
        stage->DrawFrame(scene, overlay);
        glFinish();
        EXPECT_EQ(YellowPixels(10, 10, 150, 55) > 20, c.wantCountdown);
        EXPECT_EQ(YellowPixels(10, kHeight - 35, 150, 30) > 20, c.wantFps);
    }
}

// A window over two monitors of different shapes: each view shows what a
// drawing of that view's size alone shows, pixel for pixel, countdown and
// all, so the robot stands centred in each and nothing crosses the seam.
TEST(SceneStageViews, EachViewShowsTheFrameAsADrawingOfItsOwnSize) {
    constexpr int kWide = 400, kTall = 200, kSeam = 240;
    support::GlTestContext gl(kWide, kTall);
    director::Scene scene = StandingRobot();
    scene.stunned = true;  // the discharge rings draw with the drawing's own random numbers
    models::FrameOverlay overlay;
    overlay.countdownLine = "0 Years, 1 Days";

    // Draws one frame on a fresh stage.
    auto frame = [&](int width, std::vector<models::StageView> views) {
        auto stage = std::make_unique<models::SceneStage>(config::Settings{}, width, kTall);
        stage->SetViews(std::move(views));
        stage->DrawFrame(scene, overlay);
        glFinish();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return gl.Frame();
    };
    const auto two = frame(kWide, {{0, 0, kSeam, kTall}, {kSeam, 0, kWide - kSeam, kTall}});
    const auto left = frame(kSeam, {});
    const auto right = frame(kWide - kSeam, {});

    int differing = 0, robotLeft = 0, robotRight = 0;
    for (int y = 0; y < kTall; ++y)
        for (int x = 0; x < kWide; ++x) {
            const bool inLeft = x < kSeam;
            const std::size_t at = (static_cast<std::size_t>(y) * kWide + x) * 3;
            const std::size_t alone = (static_cast<std::size_t>(y) * kWide + (inLeft ? x : x - kSeam)) * 3;
            const auto& whole = inLeft ? left : right;
            int most = 0;
            for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(two[at + c] - whole[alone + c]));
            differing += most > 2;
            const support::Rgb p{two[at], two[at + 1], two[at + 2]};
            (inLeft ? robotLeft : robotRight) += IsRed(p);
        }
    // A viewport moved off the origin rounds a few edge pixels the other way
    // (one or two of 80,000 here); a scene squeezed, stretched or cut at the
    // seam would differ in thousands.
    EXPECT_LE(differing, 8) << "pixels that differ from a drawing of the view's own size";
    EXPECT_GT(robotLeft, 200);
    EXPECT_GT(robotRight, 200);
}

}  // namespace
}  // namespace models_test
