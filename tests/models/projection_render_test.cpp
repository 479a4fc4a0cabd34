#include "models/nozzle_projector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "director/drawing_random.h"
#include "pictures/marker_scan.h"
#include "pictures/picture_texture.h"
#include "tests/models/lit_colour.h"
#include "tests/models/robot_scene.h"

namespace models_test {
namespace {

// Picture quadrants, none of them a marker colour.
const pictures::Rgb kTopLeft = {240, 120, 0};      // orange
const pictures::Rgb kTopRight = {0, 200, 200};     // cyan
const pictures::Rgb kBottomLeft = {200, 0, 200};   // magenta
const pictures::Rgb kBottomRight = {230, 230, 90}; // pale yellow

class ProjectionSceneTest : public RobotSceneTest {
protected:
    void SetUp() override {
        RobotSceneTest::SetUp();
        pictures::RgbImage picture;
        picture.Resize(256, 256, kTopLeft);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                picture.SetPixel(x, y, y < 128 ? (x < 128 ? kTopLeft : kTopRight) : (x < 128 ? kBottomLeft : kBottomRight));
        // A red square round the middle, a green triangle in the top-left corner.
        for (auto [x, y] : {std::pair{64, 64}, {64, 192}, {192, 192}, {192, 64}}) picture.SetPixel(x, y, {255, 0, 0});
        for (auto [x, y] : {std::pair{8, 8}, {40, 8}, {8, 40}}) picture.SetPixel(x, y, {0, 255, 0});
        pictures::PreparePictureTexture(picture, 1, false, staging, markers);
        texture.Upload(staging);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    void TearDown() override {
        texture.Delete();
        RobotSceneTest::TearDown();
    }

    void DrawProjected(const director::Scene& scene, models::PictureProjector* projector,
                       const pictures::PictureMarkers* shown) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        models::SceneDrawing drawing = stage->Drawing();
        drawing.projector = projector;
        drawing.picture.texture = texture.Name();
        drawing.picture.markers = shown;
        models::DrawScene(scene, drawing);
        glFinish();
    }

    pictures::StagingTexture staging{};
    pictures::PictureMarkers markers;
    pictures::PictureTexture texture;
};

// The pose the robot takes for each style: a style-0 picture looks towards
// 45 degrees, a style-1 picture is shown with the body at the presenting
// heading, head straight and the body tilted back as the picture fades in,
// a style-2 picture looks towards the presenting heading with the body
// (leaning) or the head (upright).
director::Scene Presenting(int style, int picture, float fade, float stance) {
    constexpr float kPresentingHeading = -20;
    director::Scene s = StandingRobot();
    s.sceneState = director::kShowPicture;
    s.PictureStyle = style;
    s.CurrentPicture = picture;
    s.pictureFade = fade;
    s.stance = stance;
    const bool upright = stance >= 0.5f;
    switch (style) {
        case director::kWavingSheetStyle:
            s.heading = upright ? 0 : 45;
            s.headTurn = upright ? -45 : 0;
            break;
        case director::kOutlineStyle:
            s.heading = kPresentingHeading;
            s.pictureTilt = std::min(1.0f, 2 * fade);
            break;
        default:
            s.heading = upright ? 0 : kPresentingHeading;
            s.headTurn = upright ? -kPresentingHeading : 0;
            break;
    }
    // Lines 1 to 4 of the beam picture stand out of the light sheet's plane.
    s.robotDraw[0].beamSweep = 90;
    s.robotDraw[0].beamSwing = 20;
    // One frame's step of what the projection shows: the sheet's first
    // ripples, the first tracing marker.
    s.pictureMarkerPoints = 7;
    s.pictureOutlineVertices = 7;
    director::Random drawingRandom(director::DrawingRandomSeed(4242));
    director::StepDrawingState(s, drawingRandom);
    return s;
}

Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Mat4 Scale(double k) {
    Mat4 m;
    m.m[0][0] = m.m[1][1] = m.m[2][2] = k;
    return m;
}

// The projecting nozzle's frame: origin at its base, +z out of it.
Mat4 NozzleFrame(const director::Scene& s) {
    return DomeFrame(s) * Rotate(-90, 1, 0, 0) * Rotate(20, 0, 1, 0) * Translate(0, -0.015, 0.24) *
           Rotate(-20.0 * (s.stance - s.pictureTilt) + 10.0 * s.pictureTilt, 1, 0, 0);
}

// Style 0: the fan frame, grown and unfolded by the fade.
Mat4 FanFrame(const director::Scene& s) {
    const double f = s.pictureFade;
    return NozzleFrame(s) * Scale(f) * Rotate((1 - f) * -90, 0, 0, 1);
}

// Style 0: grid coordinates (u, v) of the waving sheet, 0..1.
Mat4 SheetFrame(const director::Scene& s) {
    return FanFrame(s) * Translate(0, 0, 0.95) * Rotate(-90, 0, 0, 1) * Rotate(20, 0, 1, 0) *
           Rotate(90, 1, 0, 0) * Scale(0.6) * Translate(-0.39, -0.5, 0.05);
}

// Styles 1 and 2: the frame the cut-outs turn to before they are halved.
Mat4 CutOutTurn(const director::Scene& s) {
    const Mat4 grown = NozzleFrame(s) * Scale(s.pictureFade) * Translate(0, 0, 0.75);
    if (s.PictureStyle == director::kOutlineStyle) {
        return grown * Rotate(-30, 1, 0, 0) * Rotate(-s.heading - 20, 0, 1, 0) * Rotate(-5, 0, 0, 1);
    }
    Mat4 m = grown * Rotate(s.stance < 0.5f ? 30 : 20, 1, 0, 0) *
             Rotate(s.stance == 1.0f ? s.headTurn - s.heading - 20 : -s.heading - 20, 0, 1, 0);
    if (s.stance < 0.5f) m = m * Rotate(s.heading < 0 ? 0.1 * s.heading + 7.5 : 0.2 * s.heading + 10, 0, 0, 1);
    return m;
}

// Outline coordinates: the picture's centre at the origin, -0.5..0.5.
Mat4 CutOutFrame(const director::Scene& s) { return CutOutTurn(s) * Scale(0.5); }

// A point of the picture, by its place in outline coordinates.
pictures::Rgb PictureAt(double x, double y) {
    const bool left = x < 0, top = y > 0;
    return top ? (left ? kTopLeft : kTopRight) : (left ? kBottomLeft : kBottomRight);
}

support::Rgb Blend(const pictures::Rgb& over, double alpha, const support::Rgb& under) {
    auto mix = [&](int a, int b) { return static_cast<int>(std::lround(alpha * a + (1 - alpha) * b)); };
    return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b)};
}

support::Rgb Exactly(const pictures::Rgb& c) { return {c.r, c.g, c.b}; }

bool IsQuadrantColour(const support::Rgb& c) {
    for (const pictures::Rgb& q : {kTopLeft, kTopRight, kBottomLeft, kBottomRight}) {
        if (std::abs(c.r - q.r) <= 3 && std::abs(c.g - q.g) <= 3 && std::abs(c.b - q.b) <= 3) return true;
    }
    return false;
}

struct Box {
    int left = 1 << 20, top = 1 << 20, right = -(1 << 20), bottom = -(1 << 20);
    void Add(const ScreenPoint& p) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    bool Holds(int x, int y, int margin) const {
        return x >= left - margin && x <= right + margin && y >= top - margin && y <= bottom + margin;
    }
};

constexpr int kFrameWidth = 640;  // the fixture's frame
constexpr int kFrameHeight = 480;

// A frame read back once, to look at many pixels.
struct Image {
    std::vector<std::uint8_t> rgb;

    support::Rgb At(int x, int y) const {
        if (x < 0 || y < 0 || x >= kFrameWidth || y >= kFrameHeight) return {};
        const std::size_t i = (static_cast<std::size_t>(y) * kFrameWidth + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    support::Rgb At(const ScreenPoint& p) const { return At(p.x, p.y); }

    // The bluest pixel near a point: a 1.5-pixel line need not cross the
    // pixel the point rounds to.
    support::Rgb BluestNear(const ScreenPoint& p) const {
        support::Rgb best{255, 255, 0};
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const support::Rgb c = At(p.x + dx, p.y + dy);
                if (c.b - c.r - c.g > best.b - best.r - best.g) best = c;
            }
        return best;
    }
};

struct Style {
    const char* name;
    int style;
    int picture;
};

const Style kStyles[] = {
    {"style 0, a general picture", director::kWavingSheetStyle, 1},
    {"style 1, a face picture", director::kOutlineStyle, 36},
    {"style 2, a card picture", director::kScanStyle, 43},
    {"style 2, no picture", director::kScanStyle, pictures::kNoPicture},
};

class ProjectionLookTest : public ProjectionSceneTest {
protected:
    Image DrawnWith(const director::Scene& s, models::PictureProjector* projector,
                    const pictures::PictureMarkers* shown) {
        DrawProjected(s, projector, shown);
        return {gl.Frame()};
    }

    // The picture on the waving sheet, opaque, texel for texel, and nothing
    // of its colours off the sheet; the eight lines in material 10; the
    // translucent fan.
    void CheckBeamPicture(const director::Scene& s, const Image& robotOnly) {
        models::NozzleProjector projector;
        const Image seen = DrawnWith(s, &projector, &markers);
        const float fade = s.pictureFade;
        const Mat4 sheet = SheetFrame(s);
        const director::ProjectionState& state = s.projection;
        if (fade == 1.0f) {
            // Cell centres near the corners; (u, v) shows picture row
            // 256 u, column 256 v.
            for (auto [i, j] : {std::pair{1, 1}, {1, 8}, {8, 1}, {8, 8}}) {
                const double u = 0.1 * i + 0.05, v = 0.1 * j + 0.05;
                const double h = (state.waveHeight[i][j] + state.waveHeight[i + 1][j] + state.waveHeight[i][j + 1] +
                                  state.waveHeight[i + 1][j + 1]) / 4;
                EXPECT_TRUE(Near(seen.At(Where(sheet, {u, v, h})), Exactly(PictureAt(v - 0.5, 0.5 - u)), 4))
                    << "sheet cell " << i << "," << j;
            }
        }
        Box box;
        for (double u : {0.0, 1.0})
            for (double v : {0.0, 1.0})
                for (double h : {-0.01, 0.11}) box.Add(Where(sheet, {u, v, h}));
        int texels = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if (!IsQuadrantColour(seen.At(x, y))) continue;
                ++texels;
                ASSERT_TRUE(box.Holds(x, y, 2)) << "picture colour off the sheet at " << x << "," << y;
            }
        EXPECT_GT(texels, fade == 1.0f ? 3000 : 20);

        // Line 2, turned out of the fan's plane by the sweep, shows material
        // 10 at alpha 0.75, lit from the front: well over twice as bright as
        // the fan's own blue at alpha 0.25, which a lost material call leaves.
        const Mat4 line2 = FanFrame(s) * Rotate(180, 0, 0, 1) * Rotate(90, 0, 0, 1) * Rotate(22.5 * fade, 1, 0, 0);
        const support::Rgb beam = seen.BluestNear(Where(line2, {0, 0, 0.4}));
        EXPECT_GE(beam.b, 100) << "beam line " << beam;
        EXPECT_LT(beam.r + beam.g, 30) << "beam line " << beam;
        const ScreenPoint fan = Where(FanFrame(s), {0, -0.05, 0.5});
        EXPECT_GT(seen.BluestNear(fan).b, robotOnly.At(fan).b + 8) << "fan";
    }

    // The cut-outs show the picture inside the outlines at alpha
    // 0.75 x fade, facing the viewer; the light sheet is translucent blue.
    void CheckCutOuts(const director::Scene& s, const Image& robotOnly) {
        pictures::PictureMarkers noOutlines = markers;  // the tracing line stays, the cut-outs go
        for (auto& outline : noOutlines.outlines) outline.count = 0;
        models::NozzleProjector withoutCutOuts;
        const Image beneath = DrawnWith(s, &withoutCutOuts, &noOutlines);
        models::NozzleProjector projector;
        const Image seen = DrawnWith(s, &projector, &markers);

        const ScreenPoint sheet = Where(NozzleFrame(s) * Scale(s.pictureFade), {0, 0, 0.45});
        EXPECT_GT(seen.BluestNear(sheet).b, robotOnly.At(sheet).b + 8) << "light sheet";

        const Mat4 cutOut = CutOutFrame(s);
        const double alpha = 0.75 * s.pictureFade;
        for (auto [x, y] : {std::pair{-0.15, 0.15}, {0.15, 0.15}, {-0.15, -0.15}, {0.15, -0.15}, {-0.42, 0.42}}) {
            const ScreenPoint p = Where(cutOut, {x, y, 0.01});
            EXPECT_TRUE(Near(seen.At(p), Blend(PictureAt(x, y), alpha, beneath.At(p)), 6))
                << "cut-out at " << x << "," << y;
        }
        const Vec3 facing = Normalised(Cross(cutOut.Direction({1, 0, 0}), cutOut.Direction({0, 1, 0})));
        const Vec3 toViewer = Normalised(cutOut.Point({0, 0, 0}));
        EXPECT_LT(Dot(facing, toViewer), -0.95) << "the cut-outs face the viewer";
    }

    // A translucent blue cone along the beam, and the green globe's points
    // all within its 0.2 radius.
    void CheckPointModel(const director::Scene& s, const Image& robotOnly) {
        models::NozzleProjector projector;
        const Image seen = DrawnWith(s, &projector, &markers);
        const ScreenPoint cone = Where(NozzleFrame(s) * Scale(s.pictureFade), {0, 0, 0.2});
        EXPECT_GT(seen.At(cone).b, robotOnly.At(cone).b + 8) << "cone " << seen.At(cone);

        const Mat4 globe = CutOutTurn(s);
        const ScreenPoint centre = Where(globe, {0, 0, 0});
        const ScreenPoint edge = Where(globe, {0.2, 0, 0});
        const double radius = std::hypot(edge.x - centre.x, edge.y - centre.y);
        int points = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const support::Rgb p = seen.At(x, y);
                if (!(p.g > robotOnly.At(x, y).g + 25 && p.g > p.r + 25 && p.g > p.b + 25)) continue;
                ++points;
                ASSERT_LE(std::hypot(x - centre.x, y - centre.y), 1.3 * radius + 3) << "green at " << x << "," << y;
            }
        EXPECT_GT(points, s.pictureFade == 1.0f ? 120 : 40);
    }
};

TEST_F(ProjectionLookTest, EachStyleShowsItsPiecesScaledByTheFade) {
    for (const Style& st : kStyles) {
        for (float fade : {0.0f, 0.5f, 1.0f}) {
            for (float stance : {0.0f, 1.0f}) {
                SCOPED_TRACE(testing::Message() << st.name << ", fade " << fade << ", stance " << stance);
                const director::Scene s = Presenting(st.style, st.picture, fade, stance);
                const Image robotOnly = DrawnWith(s, nullptr, &markers);
                if (fade == 0.0f) {
                    models::NozzleProjector projector;
                    EXPECT_EQ(DrawnWith(s, &projector, &markers).rgb, robotOnly.rgb)
                        << "nothing of the projection shows at fade 0";
                } else if (st.style == director::kWavingSheetStyle) {
                    CheckBeamPicture(s, robotOnly);
                } else if (st.picture != pictures::kNoPicture) {
                    CheckCutOuts(s, robotOnly);
                } else {
                    CheckPointModel(s, robotOnly);
                }
            }
        }
    }
}

// Calls one projection directly, in a nozzle frame 2 in front of the viewer.
void Project(models::NozzleProjector& projector, const director::Scene& s, const models::ProjectedPicture& picture,
             const models::GlDrawingObjects& objects, director::Random& jitter) {
    models::GlDrawing quadric(objects);
    glLoadIdentity();
    glTranslatef(0, 0, -2);
    switch (s.PictureStyle) {
        case director::kWavingSheetStyle:
            projector.DrawBeamPicture(s, picture, 45, 20, quadric, jitter);
            break;
        case director::kOutlineStyle:
            projector.DrawOutlineProjection(s, picture, quadric, jitter);
            break;
        default:
            projector.DrawScanProjection(s, picture, quadric, jitter);
            break;
    }
}

TEST_F(ProjectionSceneTest, EveryStyleLeavesBlendingAndTexturingOffAndDrawsWithoutGlErrors) {
    const models::ProjectedPicture picture{texture.Name(), &markers};
    for (const Style& st : kStyles) {
        SCOPED_TRACE(st.name);
        models::NozzleProjector projector;
        director::Scene s = Presenting(st.style, st.picture, 1, 1);
        glEnable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        while (glGetError() != GL_NO_ERROR) {
        }
        GLint depthBefore = 0, depthAfter = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
        Project(projector, s, picture, stage->GlObjects(), Jitter());
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
        // A material list called between glBegin and glEnd, or a push
        // without its pop, shows here.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_EQ(depthAfter, depthBefore);
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_FALSE(glIsEnabled(GL_NORMALIZE));
        GLfloat width = 0;
        glGetFloatv(GL_LINE_WIDTH, &width);
        EXPECT_EQ(width, 1.5f);
    }
}

// The hosts draw through the stage: its own projector shows its own picture.
TEST_F(ProjectionSceneTest, TheStageProjectsItsPictureWithItsOwnProjector) {
    std::string error;
    for (const Style& st : {kStyles[0], kStyles[1]}) {
        SCOPED_TRACE(st.name);
        director::Scene s = Presenting(st.style, st.picture, 1, 1);
        director::PictureMarkerCounts counts;
        ASSERT_TRUE(stage->PreparePicture(s.CurrentPicture, s.PictureStyle, counts, error)) << error;
        stage->MakePictureTexture();
        stage->ClearBuffers();
        stage->DrawScene(s);
        const Image projected{gl.Frame()};
        s.sceneState = director::kMovingAlone;
        stage->ClearBuffers();
        stage->DrawScene(s);
        const Image idle{gl.Frame()};

        Box box;
        const Mat4 frame = st.style == director::kWavingSheetStyle ? SheetFrame(s) : CutOutFrame(s);
        const double low = st.style == director::kWavingSheetStyle ? 0 : -0.5, high = low + 1;
        for (double u : {low, high})
            for (double v : {low, high}) box.Add(Where(frame, {u, v, 0}));
        int changed = 0;
        for (int y = box.top; y <= box.bottom; ++y)
            for (int x = box.left; x <= box.right; ++x) {
                const support::Rgb a = projected.At(x, y), b = idle.At(x, y);
                changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
            }
        EXPECT_GT(changed, (box.right - box.left) * (box.bottom - box.top) / 4) << "the picture is projected";
    }
}

}  // namespace
}  // namespace models_test
