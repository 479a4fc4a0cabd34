#include "shell/picture_services.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/settings.h"
#include "countdown/simulated_clock.h"
#include "director/scene_director.h"
#include "models/scene_stage.h"
#include "pictures/marker_scan.h"
#include "platform/egl_offscreen.h"

namespace shell {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 100;

struct Shown {
    std::vector<std::uint8_t> pixels;
    director::Scene scene;
    bool textureLive = false;
    int texturesMadeWhileStepping = 0;
};

std::unique_ptr<platform::OffscreenGl> MakeGl(int width, int height) {
    std::string error;
    auto gl = platform::OffscreenGl::Create(width, height, error);
    if (!gl) throw std::runtime_error(error);
    return gl;
}

// Steps seed 7 until its first picture of `style` has faded in, with another
// context current during the steps when `elsewhere`, then draws that frame
// in the stage's own context. The step only prepares pixels; the drawing
// makes the texture, so the frame is the same whichever context the steps
// had, and none is made in the other one.
Shown FirstPictureOfStyle(int style, bool elsewhere) {
    auto gl = MakeGl(kWidth, kHeight);
    const config::Settings settings;
    models::SceneStage stage(settings, kWidth, kHeight);
    std::string error;
    if (!stage.LoadFirstPicture(error)) throw std::runtime_error(error);
    StagePictures pictures(stage, settings, pictures::DecodeWait::kUntilDone);
    director::SceneDirector director(pictures, settings, director::RunStart{7, director::EpisodeOnDemand::kNone});
    std::unique_ptr<platform::OffscreenGl> other = elsewhere ? MakeGl(16, 16) : nullptr;

    Shown shown;
    countdown::SimulatedClock clock(countdown::LocalTime{2026, 12, 31, 23, 58, 0, 0});
    for (int frame = 0; frame < 20000; ++frame, clock.Advance(16667)) {
        director.Step(clock.Now());
        const director::Scene& s = director.GetScene();
        if (s.sceneState == director::kShowPicture && s.PictureStyle == style && s.pictureFade == 1) break;
    }
    shown.scene = director.GetScene();
    if (other) {
        for (GLuint name = 1; name <= 64; ++name) shown.texturesMadeWhileStepping += glIsTexture(name) ? 1 : 0;
    }
    gl->MakeCurrent();
    models::FrameOverlay overlay;
    stage.DrawFrame(shown.scene, overlay);
    gl->ReadRgb(shown.pixels);
    shown.textureLive = glIsTexture(stage.Picture().texture) == GL_TRUE;

    // What the step was told of the markers is what the CPU-side scan found.
    const pictures::PictureMarkers& markers = stage.Pictures().Markers();
    EXPECT_EQ(shown.scene.pictureMarkerPoints, markers.markerPoints.count);
    EXPECT_EQ(shown.scene.pictureOutlineVertices, pictures::OutlineVertexCount(markers));
    return shown;
}

TEST(StagePicturesTest, TheStepPreparesAndTheDrawingMakesTheTexture) {
    for (int style : {director::kWavingSheetStyle, director::kOutlineStyle, director::kScanStyle}) {
        SCOPED_TRACE(testing::Message() << "style " << style);
        const Shown here = FirstPictureOfStyle(style, false);
        const Shown elsewhere = FirstPictureOfStyle(style, true);
        ASSERT_EQ(here.scene.sceneState, director::kShowPicture) << "seed 7 shows every style";
        ASSERT_EQ(here.scene.PictureStyle, style);
        EXPECT_EQ(elsewhere.texturesMadeWhileStepping, 0) << "the step made a texture";
        EXPECT_TRUE(elsewhere.textureLive);
        EXPECT_TRUE(here.pixels == elsewhere.pixels) << "the frame depends on the context the steps had";
        if (style == director::kOutlineStyle || style == director::kScanStyle) {
            EXPECT_GT(here.scene.pictureOutlineVertices, 0);
        }
    }
}

}  // namespace
}  // namespace shell
