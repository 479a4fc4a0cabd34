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

// On a high-DPI screen the lines are pixel-doubled: the same font pixels,
// each a 2 x 2 square, at places twice as far in; the frame's bounds hold
// them.
TEST(SceneStageText, AtTextScale2EachFontPixelIsASquareOfFour) {
    constexpr int kW = 480, kH = 360;
    support::GlTestContext gl(kW, kH);
    models::FrameOverlay overlay;
    overlay.countdownLine = "0 Years, 1 Days, 2 Hours";
    overlay.fpsLine = "60.0 fps";
    director::Scene scene;
    scene.walkOffset = 5;  // the robot off to the side, out of the text's way
    auto yellowAt = [&](int scale) {
        config::Settings settings;
        models::SceneStage stage(settings, kW, kH);
        stage.SetTextScale(scale);
        stage.DrawFrame(scene, overlay);
        glFinish();
        const std::vector<std::uint8_t> frame = gl.Frame();
        std::vector<bool> yellow(kW * kH);
        for (int i = 0; i < kW * kH; ++i)
            yellow[i] = frame[i * 3] > 250 && frame[i * 3 + 1] > 250 && frame[i * 3 + 2] < 5;
        // Every changed pixel lies in the frame's bounds (rows from the bottom).
        const std::vector<models::PixelRect> bounds = stage.FrameBounds(scene, overlay);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                if (!yellow[y * kW + x]) continue;
                bool inside = false;
                for (const models::PixelRect& r : bounds)
                    inside = inside || (x >= r.left && x < r.left + r.width && kH - 1 - y >= r.bottom &&
                                        kH - 1 - y < r.bottom + r.height);
                EXPECT_TRUE(inside) << "yellow at " << x << "," << y << " outside the bounds";
                if (!inside) return yellow;
            }
        return yellow;
    };
    const std::vector<bool> single = yellowAt(1);
    const std::vector<bool> doubled = yellowAt(2);
    int lit = 0, wrong = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // The text's top-left corners are in the top half, the fps line's
            // from the bottom: compare each half in its own frame of reference.
            const bool top = y < kH / 2;
            const int sy = top ? y / 2 : kH - 1 - (kH - 1 - y) / 2;
            const bool want = single[sy * kW + x / 2];
            lit += doubled[y * kW + x];
            wrong += doubled[y * kW + x] != want;
        }
    EXPECT_GT(lit, 400);
    EXPECT_EQ(wrong, 0);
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
