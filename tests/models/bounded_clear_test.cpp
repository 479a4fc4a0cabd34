// Clearing only what the last frames drew shows exactly the pixels of a full
// clear: real stepped runs of every scene, drawn both ways into the same
// buffer, frame after frame, through view changes and resizes; and the
// bookkeeping that decides what to clear.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/settings.h"
#include "countdown/simulated_clock.h"
#include "director/scene_director.h"
#include "models/clear_plan.h"
#include "models/drawn_bounds.h"
#include "models/gl_drawing.h"
#include "models/scene_stage.h"
#include "tests/models/built_in_pictures.h"
#include "tests/support/gl_test_context.h"

namespace models_test {
namespace {

using models::PixelRect;

// --- What to clear. ---

TEST(ClearHistoryTest, ClearsWholeUnlessTheBufferShowsAKeptFrame) {
    const std::vector<PixelRect> a = {{10, 10, 20, 20}};
    const std::vector<PixelRect> b = {{12, 11, 20, 20}};
    const std::vector<PixelRect> c = {{60, 60, 10, 10}};
    models::ClearHistory history;
    EXPECT_TRUE(history.Plan(a, 1, 200, 100).full) << "the first frame: nothing is known";

    models::ClearPlan plan = history.Plan(b, 1, 200, 100);
    ASSERT_FALSE(plan.full);
    EXPECT_EQ(plan.colour, (std::vector<PixelRect>{{10, 10, 22, 21}})) << "this frame's and the last joined";
    EXPECT_EQ(plan.depth, b) << "depth only where this frame draws";

    plan = history.Plan(c, 2, 200, 100);  // the buffer shows frame a
    ASSERT_FALSE(plan.full);
    ASSERT_EQ(plan.colour.size(), 2u) << "apart, the two are cleared apart";
    EXPECT_EQ(plan.depth, c);

    EXPECT_TRUE(history.Plan(a, 0, 200, 100).full) << "age 0: contents unknown";
    history.Plan(a, 1, 200, 100);
    history.Plan(a, 1, 200, 100);
    EXPECT_TRUE(history.Plan(a, models::ClearHistory::kFramesKept + 1, 200, 100).full) << "older than kept";
    EXPECT_FALSE(history.Plan(a, models::ClearHistory::kFramesKept, 200, 100).full);

    history.Forget();
    EXPECT_TRUE(history.Plan(a, 1, 200, 100).full) << "after a resize or a view change";
    EXPECT_TRUE(history.Plan({{0, 0, 150, 100}}, 1, 200, 100).full) << "past the break-even";
    EXPECT_TRUE(history.Plan({}, 1, 200, 100).full) << "the big frame before is still to be cleared";
    EXPECT_FALSE(history.Plan({}, 1, 200, 100).full) << "nothing drawn twice: nothing to clear";
}

TEST(ClearHistoryTest, KnowsWhatChangedWheneverItKnowsTheBuffer) {
    // What a window that copies only changes needs: every pixel that can
    // differ from the frame the buffer showed, bounded clear or not.
    models::ClearHistory history;
    models::ClearPlan plan = history.Plan({{10, 10, 20, 20}}, 1, 200, 100);
    EXPECT_FALSE(plan.changesKnown) << "the first frame";
    plan = history.Plan({{12, 11, 20, 20}}, 1, 200, 100);
    ASSERT_TRUE(plan.changesKnown);
    EXPECT_EQ(plan.changes, (std::vector<PixelRect>{{10, 10, 22, 21}}));
    plan = history.Plan({{0, 0, 150, 100}}, 1, 200, 100);
    ASSERT_TRUE(plan.full) << "past the break-even the clear is whole";
    ASSERT_TRUE(plan.changesKnown) << "yet what changed is known";
    EXPECT_EQ(plan.changes, (std::vector<PixelRect>{{0, 0, 150, 100}}));
    plan = history.Plan({}, 1, 200, 100);
    EXPECT_EQ(plan.changes, (std::vector<PixelRect>{{0, 0, 150, 100}})) << "what the frame before drew goes";
    EXPECT_FALSE(history.Plan({}, 0, 200, 100).changesKnown) << "age 0";
}

TEST(ClearHistoryTest, MergesOnlyWhereTheJoinCostsNoMore) {
    const struct {
        const char* what;
        std::vector<PixelRect> in;
        std::vector<PixelRect> out;
    } kCases[] = {
        {"one inside another", {{0, 0, 10, 10}, {2, 2, 3, 3}}, {{0, 0, 10, 10}}},
        {"side by side", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 20, 10}}},
        {"far apart", {{0, 0, 10, 10}, {50, 50, 10, 10}}, {{0, 0, 10, 10}, {50, 50, 10, 10}}},
        {"a chain joins step by step", {{0, 0, 10, 10}, {20, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 30, 10}}},
        {"empty ones dropped", {{0, 0, 0, 10}, {5, 5, 1, 1}}, {{5, 5, 1, 1}}},
    };
    for (const auto& c : kCases) EXPECT_EQ(models::MergeRects(c.in), c.out) << c.what;
}

// All of a scene's bounds in one rectangle.
PixelRect Joined(const std::vector<PixelRect>& rects) {
    PixelRect all;
    for (const PixelRect& r : rects) all = models::Join(all, r);
    return all;
}

PixelRect Bounds(const director::Scene& s, const PixelRect& view) {
    return Joined(models::SceneBounds(s, {}, view, 1280, 720));
}

TEST(SceneBoundsTest, TheWalkingRobotIsASmallPartOfTheView) {
    director::Scene s;
    s.walkOffset = 0;  // in the middle
    const PixelRect view{0, 0, 1280, 720};
    ASSERT_EQ(models::SceneBounds(s, {}, view, 1280, 720).size(), 1u) << "the robot alone";
    const PixelRect r = Bounds(s, view);
    ASSERT_FALSE(r.Empty());
    EXPECT_LT(r.Area(), view.Area() / 5) << r.left << "," << r.bottom << " " << r.width << "x" << r.height;
    EXPECT_GT(r.left, 400);
    EXPECT_LT(r.left + r.width, 880);

    // A second view puts the same robot in its own pixels.
    const PixelRect right{640, 0, 640, 720};
    const PixelRect r2 = Bounds(s, right);
    EXPECT_GE(r2.left, 640 - models::kDrawnBoundsMargin);

    // A half flying past the camera can land anywhere in the view.
    s.heading = 0;
    s.sceneState = director::kRobotCut;
    s.duelFacing = 2;
    s.splitApart = 0.45f;
    EXPECT_EQ(Bounds(s, view), view);
    // Flown past it, nothing of it is drawn.
    s.splitApart = 1;
    s.topple = 1;
    EXPECT_TRUE(models::SceneBounds(s, {}, view, 1280, 720).empty());
}

// --- The pixels. ---

// Large enough that a part drawn a few hundredths of a unit off its bounds
// lands pixels outside them (at 160 x 100 a blade a fifth longer still hid
// in the margin).
constexpr int kWidth = 640;
constexpr int kHeight = 400;

bool Black(const std::vector<std::uint8_t>& frame, int width, int x, int yFromTop) {
    const std::size_t i = (static_cast<std::size_t>(yFromTop) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) * 3;
    return frame[i] == 0 && frame[i + 1] == 0 && frame[i + 2] == 0;
}

// A pixel drawn outside every bound of its frame, as "x,y", or "".
std::string PixelOutside(const std::vector<std::uint8_t>& frame, const std::vector<PixelRect>& bounds) {
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (Black(frame, kWidth, x, kHeight - 1 - y)) continue;
            bool inside = false;
            for (const PixelRect& r : bounds)
                inside |= x >= r.left && x < r.left + r.width && y >= r.bottom && y < r.bottom + r.height;
            if (!inside) return std::to_string(x) + "," + std::to_string(y);
        }
    }
    return "";
}

// The layouts a run goes through: the whole drawing, two monitors, three
// uneven ones with a gap, and a smaller drawing (a resize) in the buffer.
struct Layout {
    int width, height;
    std::vector<models::StageView> views;
};
const Layout kLayouts[] = {
    {kWidth, kHeight, {}},
    {kWidth, kHeight, {{0, 0, kWidth / 2, kHeight}, {kWidth / 2, 0, kWidth - kWidth / 2, kHeight}}},
    {kWidth, kHeight, {{0, 0, 240, kHeight}, {256, 80, 200, 240}, {480, 0, 160, kHeight}}},
    {480, 320, {}},
};

struct RunResult {
    int drawn = 0;
    int bounded = 0;
    int repeated = 0;  // frames the buffer already held, not drawn
    int differing = 0;
    std::string firstDifference;
    std::string firstOutside;  // where a drawn pixel first fell outside its frame's bounds
};

// Steps a real director and draws every other frame twice into one buffer:
// first as the stage clears it, bounded by what it drew the frame before,
// then with a full clear, which leaves the buffer as the next bounded frame
// expects it; now and then the buffer's contents are lost. With
// `checkBounds`, every pixel of the full-clear frame is checked to lie in the
// frame's bounds, and the run ends at the first that does not. `drawing`, when given, makes the back end that
// draws the frames, from the stage's GL objects, instead of the stage's own
// GL calls; `bounds` replaces the stage's bounds.
using MakeDrawing = std::function<std::unique_ptr<models::ModelDrawing>(const models::GlDrawingObjects&)>;
RunResult RunBothWays(support::GlTestContext& gl, std::uint32_t seed, director::EpisodeOnDemand episode,
                      long long frames, SceneCoverage& seen, const MakeDrawing& drawing = nullptr,
                      models::SceneStage::SceneBoundsFunction bounds = nullptr, bool checkBounds = true) {
    RunResult result;
    config::Settings settings;
    settings.countDown = seed % 2 == 1;  // with and without the countdown
    models::SceneStage stage(settings, kWidth, kHeight);
    stage.SetClearMode(models::ClearMode::kBounded);
    // Bounded whatever the share, so that every frame tests the bounds.
    stage.SetClearBreakEven(1.0);
    stage.UseSceneBounds(bounds);
    std::string error;
    EXPECT_TRUE(stage.LoadFirstPicture(error)) << error;
    const std::unique_ptr<models::ModelDrawing> drawnThrough = drawing ? drawing(stage.GlObjects()) : nullptr;
    stage.DrawThrough(drawnThrough.get());
    BuiltInPictures pictures(stage);
    director::SceneDirector director(pictures, settings, director::RunStart{seed, episode});
    countdown::SimulatedClock clock(countdown::LocalTime{2026, 12, 31, 23, 58, 0, 0});
    std::size_t layout = 0;
    char fps[32] = "";
    for (long long frame = 1; frame <= frames; ++frame) {
        const director::FrameEnd end = director.Step(clock.Now()).end;
        clock.Advance(16667);
        if (frame % 2 != 0 || end == director::FrameEnd::kCutShort) continue;
        if (frame % 700 == 0) {  // a view change or a resize, mid-run
            layout = (layout + 1) % (sizeof kLayouts / sizeof kLayouts[0]);
            const Layout& l = kLayouts[layout];
            if (l.width != stage.Width() || l.height != stage.Height()) stage.Resize(l.width, l.height);
            stage.SetViews(l.views);
        }
        // The host's line comes and goes and changes its length.
        if (frame % 60 == 0) std::snprintf(fps, sizeof fps, frame % 240 == 0 ? "" : "%lld fps", frame % 997);
        const director::Scene& s = director.GetScene();
        seen.Note(s);
        models::FrameOverlay overlay;
        overlay.countdownLine = director.CountdownLine();
        overlay.fpsLine = fps;

        // Now and then the buffer loses its contents (an expose): the host
        // says its age is unknown.
        int age = 1;
        if (frame % 500 == 0) {
            glClearColor(0.5f, 0.25f, 0.75f, 0);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glClearColor(0, 0, 0, 0);
            age = 0;
        }
        stage.DrawFrame(s, overlay, age);
        const std::vector<std::uint8_t> bounded = gl.Frame();
        ++result.drawn;
        result.bounded += stage.LastClear().full ? 0 : 1;
        result.repeated += stage.LastFrameRepeated() ? 1 : 0;

        stage.ClearBuffers();
        stage.DrawScene(s);
        stage.DrawOverlay(overlay);
        const std::vector<std::uint8_t> full = gl.Frame();
        const std::string where = "frame " + std::to_string(frame) + ", state " + std::to_string(s.sceneState) +
                                  ", style " + std::to_string(s.PictureStyle) + ", picture " +
                                  std::to_string(s.CurrentPicture) + ", layout " + std::to_string(layout);
        if (bounded != full && ++result.differing == 1) result.firstDifference = where;
        const std::string outside = checkBounds ? PixelOutside(full, stage.FrameBounds(s, overlay)) : "";
        if (!outside.empty()) {
            result.firstOutside = "pixel " + outside + " at " + where;
            break;
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(pictures.errors, "");
    return result;
}

// Frames this small cost llvmpipe more to hand to its threads than to draw:
// on the calling thread the runs take a third of the time. Read when the
// driver loads, so it holds when this test is the process's first.
void OneLlvmpipeThread() { setenv("LP_NUM_THREADS", "0", 0); }

TEST(BoundedClearTest, EveryFrameOfEveryScenePixelForPixelAsAFullClear) {
    OneLlvmpipeThread();
    support::GlTestContext gl(kWidth, kHeight);
    const SteppedRun kRuns[] = {
        {7, director::EpisodeOnDemand::kNone, 4000},    // every picture style
        {543, director::EpisodeOnDemand::kNone, 1500},  // the empty beam and its globe
        {5, director::EpisodeOnDemand::kGunner, 1500},  // the stunned robot, the band and the tube
        {6, director::EpisodeOnDemand::kRival, 1500},   // the blade and the cut halves
    };
    SceneCoverage seen;
    for (const auto& run : kRuns) {
        SCOPED_TRACE(testing::Message() << "seed " << run.seed << ", episode " << static_cast<int>(run.episode));
        const RunResult r = RunBothWays(gl, run.seed, run.episode, run.frames, seen);
        EXPECT_EQ(r.firstOutside, "") << "drawn outside the bounds";
        EXPECT_EQ(r.differing, 0) << "of " << r.drawn << " frames; the first: " << r.firstDifference;
        // All but the frames after a resize or a view change, and those where
        // a part reaches in front of the near plane, are bounded.
        EXPECT_GT(r.bounded, r.drawn * 9 / 10) << r.bounded << " of " << r.drawn << " frames bounded";
        // The rival stands over the cut halves for seconds on end: those
        // frames are the buffer's already, and the net sees them too.
        if (run.episode == director::EpisodeOnDemand::kRival) {
            EXPECT_GT(r.repeated, 100) << "of " << r.drawn;
        }
    }
    // The net holds only where the runs reach every part the bounds must hold.
    EXPECT_TRUE(seen.style[0] && seen.style[1] && seen.style[2]) << "every projection style";
    EXPECT_TRUE(seen.emptyBeam) << "the empty beam";
    EXPECT_TRUE(seen.stunned && seen.gunnerBand) << "the gunners' episode";
    EXPECT_TRUE(seen.cutHalves && seen.halvesApart) << "the rival's episode to the flying halves";
}

TEST(BoundedClearTest, BoundsTooSmallShowInTheFrames) {
    // The net can catch a fault: a ten-pixel box in the middle of each view
    // leaves the robot's trail behind as it walks.
    OneLlvmpipeThread();
    support::GlTestContext gl(kWidth, kHeight);
    const auto tiny = [](const director::Scene&, const PixelRect& view, int, int) {
        return std::vector<PixelRect>{{view.left + view.width / 2 - 5, view.bottom + view.height / 2 - 5, 10, 10}};
    };
    SceneCoverage seen;
    RunResult r = RunBothWays(gl, 7, director::EpisodeOnDemand::kNone, 400, seen, nullptr, tiny);
    EXPECT_NE(r.firstOutside, "") << "the walking robot outside a ten-pixel box";
    r = RunBothWays(gl, 7, director::EpisodeOnDemand::kNone, 400, seen, nullptr, tiny, false);
    EXPECT_GT(r.bounded, r.drawn / 2);
    EXPECT_GT(r.differing, r.drawn / 4) << "stale pixels left by the bounded clears, of " << r.drawn << " frames";
}

// A model changed in its drawing and not in its bounds: the drift a hand-kept
// restatement of the models let through. The GL calls are made other than
// the models say, while the bounds still come from the models.
enum class Drift { kLongerBlade, kWiderLegSwing, kMovedPicture };

class DriftedDrawing : public models::GlDrawing {
public:
    DriftedDrawing(const models::GlDrawingObjects& objects, Drift drift) : GlDrawing(objects), drift_(drift) {}

    void Quadric(const models::QuadricShape& shape, models::QuadricObject object) override {
        models::QuadricShape drawn = shape;
        // The blades are the one tapered cylinder of 0.0075 to 0.005.
        if (drift_ == Drift::kLongerBlade && shape.a == 0.0075 && shape.b == 0.005) drawn.c *= 1.2;
        GlDrawing::Quadric(drawn, object);
    }
    void Translate(float x, float y, float z) override {
        // The robot's hips: each leg swings about (+-0.275, 0, 0.1).
        atHip_ = std::fabs(x) == 0.275f && y == 0 && z == 0.1f;
        GlDrawing::Translate(x, y, z);
    }
    void Rotate(float degrees, float x, float y, float z) override {
        if (drift_ == Drift::kWiderLegSwing && atHip_ && x == 1 && y == 0 && z == 0) degrees += 10;
        atHip_ = false;
        GlDrawing::Rotate(degrees, x, y, z);
    }
    void DecalTexture(GLuint texture) override {
        textured_ = true;
        GlDrawing::DecalTexture(texture);
    }
    void Disable(GLenum capability) override {
        if (capability == GL_TEXTURE_2D) textured_ = false;
        GlDrawing::Disable(capability);
    }
    void Vertex(float x, float y, float z) override {
        // The picture's sheet and cut-outs, a twentieth of their size aside.
        if (drift_ == Drift::kMovedPicture && textured_) x += 0.05f;
        GlDrawing::Vertex(x, y, z);
    }

private:
    Drift drift_;
    bool atHip_ = false;
    bool textured_ = false;
};

TEST(BoundedClearTest, ADriftInTheDrawingAloneFailsTheNet) {
    OneLlvmpipeThread();
    support::GlTestContext gl(kWidth, kHeight);
    const struct {
        const char* what;
        Drift drift;
        SteppedRun run;
    } kCases[] = {
        {"a blade a fifth longer", Drift::kLongerBlade, {6, director::EpisodeOnDemand::kRival, 1500}},
        {"the legs swung 10 degrees further", Drift::kWiderLegSwing, {7, director::EpisodeOnDemand::kNone, 1500}},
        {"the picture moved aside", Drift::kMovedPicture, {7, director::EpisodeOnDemand::kNone, 4000}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const auto drifted = [&c](const models::GlDrawingObjects& objects) {
            return std::make_unique<DriftedDrawing>(objects, c.drift);
        };
        SceneCoverage seen;
        const RunResult r = RunBothWays(gl, c.run.seed, c.run.episode, c.run.frames, seen, drifted);
        EXPECT_TRUE(r.firstOutside != "" || r.differing > 0)
            << "the drift passed " << r.drawn << " frames of the net";
        if (r.firstOutside != "") std::printf("%s: %s\n", c.what, r.firstOutside.c_str());
    }
}

TEST(BoundedClearTest, BoundsHugWhatIsDrawn) {
    // Drawn by the same calls, the bounds are the drawing's own extent, not
    // a worst case: each figure's rectangle lies within a few pixels of the
    // pixels it drew (the margin, and the quadrics' boxes around their
    // polygons).
    OneLlvmpipeThread();
    support::GlTestContext gl(kWidth, kHeight);
    config::Settings settings;
    settings.countDown = false;
    models::SceneStage stage(settings, kWidth, kHeight);
    std::string error;
    ASSERT_TRUE(stage.LoadFirstPicture(error)) << error;
    director::Scene s;
    s.walkOffset = 0;
    s.heading = 30;
    stage.ClearBuffers();
    stage.DrawScene(s);
    const std::vector<std::uint8_t> frame = gl.Frame();
    PixelRect drawn;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (!Black(frame, kWidth, x, kHeight - 1 - y)) drawn = models::Join(drawn, {x, y, 1, 1});
    ASSERT_FALSE(drawn.Empty());
    const std::vector<PixelRect> bounds = stage.FrameBounds(s, {});
    ASSERT_EQ(bounds.size(), 1u) << "the robot alone";
    const PixelRect& b = bounds[0];
    constexpr int kSlack = models::kDrawnBoundsMargin + 3;
    EXPECT_LE(drawn.left - b.left, kSlack);
    EXPECT_LE(drawn.bottom - b.bottom, kSlack);
    EXPECT_LE(b.left + b.width - (drawn.left + drawn.width), kSlack);
    EXPECT_LE(b.bottom + b.height - (drawn.bottom + drawn.height), kSlack);
    EXPECT_EQ(models::Join(b, drawn), b) << "and hold every pixel";
}

TEST(BoundedClearTest, ScissorLeftAsFoundAndFullClearsOnRequest) {
    support::GlTestContext gl(kWidth, kHeight);
    config::Settings settings;
    models::SceneStage stage(settings, kWidth, kHeight);
    std::string error;
    ASSERT_TRUE(stage.LoadFirstPicture(error)) << error;
    director::Scene s;
    s.walkOffset = 0;
    models::FrameOverlay overlay;
    stage.SetClearMode(models::ClearMode::kBounded);
    stage.SetClearBreakEven(1.0);  // the countdown lines are a large share of so small a drawing
    stage.DrawFrame(s, overlay, 1);
    EXPECT_TRUE(stage.LastClear().full) << "the first frame";
    glScissor(3, 4, 5, 6);
    stage.DrawFrame(s, overlay, 1);
    EXPECT_FALSE(stage.LastClear().full);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 3);
    EXPECT_EQ(box[3], 6);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, kWidth, kHeight);
    stage.DrawFrame(s, overlay, 1);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST)) << "an enabled scissor stays enabled";
    glDisable(GL_SCISSOR_TEST);

    stage.SetClearMode(models::ClearMode::kFull);
    stage.DrawFrame(s, overlay, 1);
    EXPECT_TRUE(stage.LastClear().full);
    stage.SetClearMode(models::ClearMode::kBounded);
    stage.DrawFrame(s, overlay, 1);
    EXPECT_TRUE(stage.LastClear().full) << "the frame after a full-clear mode knows no bounds";
    stage.DrawFrame(s, overlay, 0);
    EXPECT_TRUE(stage.LastClear().full) << "age 0";
}

}  // namespace
}  // namespace models_test
