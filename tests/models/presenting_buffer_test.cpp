// The buffer a software-rendered window is drawn in (4 bytes a pixel, rows
// top first, rectangles cleared as memory) shows the pixels of the buffer
// recorded frames come from, through bounded clears, views placed anywhere
// in the drawing and a resize, and its rectangles are read out to the right
// places of a window image.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/settings.h"
#include "countdown/simulated_clock.h"
#include "director/scene_director.h"
#include "models/scene_stage.h"
#include "platform/egl_offscreen.h"
#include "tests/models/built_in_pictures.h"

namespace models_test {
namespace {

constexpr int kWidth = 161;  // odd: rows of the window image are longer than a rectangle's
constexpr int kHeight = 100;

// What the drawing is laid out as, in turn: whole; three views, one of them
// nearer the bottom than the top (its rows turn with the buffer's); a
// smaller drawing.
struct Layout {
    int width;
    int height;
    std::vector<models::StageView> views;
};
const Layout kLayouts[] = {
    {kWidth, kHeight, {}},
    {kWidth, kHeight, {{0, 0, 60, kHeight}, {64, 12, 50, 60}, {120, 0, 41, kHeight}}},
    {120, 81, {}},
};

struct Buffer {
    std::unique_ptr<platform::OffscreenGl> gl;
    std::unique_ptr<models::SceneStage> stage;
};

// The built-in pictures, prepared in both buffers' stages; each stage's
// drawing makes the texture in its own context.
class TwinPictures : public director::PictureService {
public:
    TwinPictures(Buffer& a, Buffer& b) : a_(a), b_(b) {}
    int ExternalFileCount() override { return 0; }
    director::PictureLoad BeginExternal(int) override { return director::PictureLoad::kFailed; }
    bool PrepareTexture(int picture, int style, director::PictureMarkerCounts& markers) override {
        std::string error;
        director::PictureMarkerCounts second = markers;
        const bool inB = b_.stage->PreparePicture(picture, style, second, error);
        return a_.stage->PreparePicture(picture, style, markers, error) && inB;
    }

private:
    Buffer& a_;
    Buffer& b_;
};

Buffer MakeBuffer(platform::OffscreenGl::Use use, const config::Settings& settings) {
    Buffer b;
    std::string error;
    b.gl = platform::OffscreenGl::Create(kWidth, kHeight, error, use);
    if (!b.gl) throw std::runtime_error(error);
    b.stage = std::make_unique<models::SceneStage>(settings, kWidth, kHeight);
    if (!b.stage->LoadFirstPicture(error)) throw std::runtime_error(error);
    return b;
}

// The presenting buffer's frame as 3 bytes a pixel, rows from the top, read
// as the window reads it: in two rectangles (the lower part of the left
// half, then the rest around it) into a window image with padded rows.
std::vector<std::uint8_t> ReadAsWindow(platform::OffscreenGl& gl) {
    const int w = gl.Width(), h = gl.Height();
    const int stride = (w + 3) * 4;
    std::vector<std::uint8_t> image(static_cast<std::size_t>(stride) * h, 0xee);
    auto read = [&](int left, int bottom, int width, int height) {
        const int y = h - (bottom + height);
        gl.ReadBgraTopFirst(left, bottom, width, height, image.data() + stride * y + 4 * left, stride);
    };
    read(0, 0, w / 2, h / 2);
    read(0, h / 2, w / 2, h - h / 2);
    read(w / 2, 0, w - w / 2, h);
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = image.data() + stride * y + 4 * x;
            rgb.push_back(p[2]);
            rgb.push_back(p[1]);
            rgb.push_back(p[0]);
        }
    }
    return rgb;
}

TEST(PresentingBufferTest, ShowsTheRecordedPixelsOfEveryScene) {
    SceneCoverage seen;
    long long compared = 0;
    for (const SteppedRun& run : kEverySceneRuns) {
        SCOPED_TRACE(testing::Message() << "seed " << run.seed << ", episode " << static_cast<int>(run.episode));
        config::Settings settings;
        Buffer recording = MakeBuffer(platform::OffscreenGl::Use::kRecording, settings);
        Buffer presenting = MakeBuffer(platform::OffscreenGl::Use::kPresenting, settings);
        // Cleared as the window's stage clears it: only what the last frame
        // and this one draw, as memory where the buffer can.
        long long rectClears = 0;
        presenting.stage->SetClearMode(models::ClearMode::kBounded);
        presenting.stage->SetClearBreakEven(1.0);  // the countdown lines alone are a fifth of so small a drawing
        presenting.stage->UseRectClears([&](const models::PixelRect& r, bool colour, bool depth) {
            ++rectClears;
            return presenting.gl->ClearRect(r, colour, depth);
        });
        std::size_t layout = 0;
        bool drawnBefore = false;
        // One director for both: the buffers draw the same stepped scenes.
        TwinPictures pictures(recording, presenting);
        director::SceneDirector director(pictures, settings, director::RunStart{run.seed, run.episode});
        countdown::SimulatedClock clock(countdown::LocalTime{2026, 12, 31, 23, 58, 0, 0});
        models::FrameOverlay overlay;
        std::vector<std::uint8_t> recorded;
        for (long long frame = 1; frame <= run.frames; ++frame) {
            recording.gl->MakeCurrent();
            const director::FrameEnd end = director.Step(clock.Now()).end;
            clock.Advance(16667);
            if (frame % 7 != 0 || end == director::FrameEnd::kCutShort) continue;
            if (frame % 301 == 0) {  // the next layout, in both buffers
                layout = (layout + 1) % (sizeof kLayouts / sizeof kLayouts[0]);
                const Layout& l = kLayouts[layout];
                for (Buffer* b : {&recording, &presenting}) {
                    // The stage first, as the Wayland host does: the views
                    // stay where they are in GL's terms as the buffer resizes.
                    b->gl->MakeCurrent();
                    b->stage->Resize(l.width, l.height);
                    b->stage->SetViews(l.views);
                    std::string error;
                    ASSERT_TRUE(b->gl->Resize(l.width, l.height, error)) << error;
                }
                recording.gl->MakeCurrent();
                drawnBefore = false;
            }
            const director::Scene& s = director.GetScene();
            seen.Note(s);
            overlay.countdownLine = director.CountdownLine();
            recording.stage->DrawFrame(s, overlay);
            recording.gl->ReadRgb(recorded);
            presenting.gl->MakeCurrent();
            presenting.stage->DrawFrame(s, overlay, drawnBefore ? 1 : 0);
            drawnBefore = true;
            const std::vector<std::uint8_t> shown = ReadAsWindow(*presenting.gl);
            int differ = 0, first = -1;
            for (std::size_t i = 0; i < shown.size(); i += 3)
                if (shown[i] != recorded[i] || shown[i + 1] != recorded[i + 1] || shown[i + 2] != recorded[i + 2]) {
                    if (first < 0) first = static_cast<int>(i / 3);
                    ++differ;
                }
            const int w = presenting.gl->Width();
            ASSERT_EQ(differ, 0) << "first at x " << first % w << ", y " << first / w << ": shown "
                                 << int(shown[first * 3]) << "," << int(shown[first * 3 + 1]) << "," << int(shown[first * 3 + 2])
                                 << " recorded " << int(recorded[first * 3]) << "," << int(recorded[first * 3 + 1]) << ","
                                 << int(recorded[first * 3 + 2])
                << " frame " << frame << ", state " << s.sceneState << ", style " << s.PictureStyle << ", layout "
                << layout;
            ++compared;
        }
        EXPECT_GT(rectClears, 100) << "the buffer's own clears were used";
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    EXPECT_TRUE(seen.style[0] && seen.style[1] && seen.style[2]) << "every projection style drawn";
    EXPECT_TRUE(seen.emptyBeam && seen.stunned && seen.cutHalves) << "the beam, the stun and the cut drawn";
    EXPECT_GT(compared, 1000);
}

}  // namespace
}  // namespace models_test
