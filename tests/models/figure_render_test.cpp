#include "models/episode_figures.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "director/gunner_episode.h"
#include "director/rival_episode.h"
#include "pictures/marker_scan.h"
#include "tests/models/figure_frames.h"
#include "tests/models/lit_colour.h"
#include "tests/models/robot_scene.h"

namespace models_test {
namespace {

using Seen = std::function<bool(const support::Rgb&)>;

bool IsBackground(const support::Rgb& c) { return c.r < 8 && c.g < 8 && c.b < 8; }
// Material 13 under the light: red well above green, no blue.
bool IsBrown(const support::Rgb& c) { return c.r > 15 && c.g * 10 < c.r * 6 && c.b * 4 <= c.r; }
bool IsGrey(const support::Rgb& c) {
    return c.r > 40 && std::abs(c.r - c.g) < 12 && std::abs(c.g - c.b) < 12;
}

// A gunner as the episode sets one up at stage 1, placed and posed by the case.
director::FigureState Gunner(float placeAngle, float distance, float facing, float scale) {
    director::FigureState g;
    g.placeAngle = placeAngle;
    g.distance = distance;
    g.facing = facing;
    g.activeArm = -1;
    g.scale[0] = g.scale[1] = g.scale[2] = scale;
    return g;
}

// The scene with the robot lifted far out of sight, so only figures show.
director::Scene Empty() {
    director::Scene s = StandingRobot();
    s.lift = 10;
    return s;
}

class FigureRenderTest : public RobotSceneTest {
protected:
    void SetUp() override {
        RobotSceneTest::SetUp();
        ASSERT_NE(stage->Figures(), nullptr) << "the stage draws the episodes' figures";
    }

    // Draws the scene as the saver does, seen through `view` (the identity:
    // the saver's own camera).
    void DrawSeen(const director::Scene& s, const Frame& view = {}) {
        LoadView(view);
        Draw(s);
        glLoadIdentity();
    }
    // Whether any pixel within `radius` of where the point lands passes.
    ::testing::AssertionResult SeenAround(const Frame& frame, const Vec3& point, const Seen& wanted,
                                          int radius = 1) {
        const ScreenPoint p = Where(frame.at, point);
        if (p.x < 0 || p.y < 0 || p.x >= kWidth || p.y >= kHeight)
            return ::testing::AssertionFailure() << "off screen at " << p.x << "," << p.y;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const int x = p.x + dx, y = p.y + dy;
                if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
                if (wanted(gl.Pixel(x, y))) return ::testing::AssertionSuccess();
            }
        return ::testing::AssertionFailure() << "saw " << gl.Pixel(p.x, p.y) << " at " << p.x << "," << p.y;
    }
    ::testing::AssertionResult NoneAround(const Frame& frame, const Vec3& point, const Seen& unwanted,
                                          int radius = 1) {
        const ScreenPoint p = Where(frame.at, point);
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const int x = p.x + dx, y = p.y + dy;
                if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
                if (unwanted(gl.Pixel(x, y)))
                    return ::testing::AssertionFailure() << "saw " << gl.Pixel(x, y) << " at " << x << "," << y;
            }
        return ::testing::AssertionSuccess();
    }

    static void LoadView(const Frame& view) {
        GLdouble m[16];
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) m[c * 4 + r] = view.at.m[r][c];
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixd(m);
    }

    models::FigureDrawer& Figures() { return *stage->Figures(); }
};

// The middle of the robe, clear of belt and strap, on its axis: the robe's
// near side covers it from any direction.
const Vec3 kRobeMiddle{0, 0, 0.45};

TEST_F(FigureRenderTest, OneGunnerBeforeStageFourAndAllFourFromIt) {
    const struct {
        int stage;
        int shown;
    } kCases[] = {{1, 1}, {2, 1}, {3, 1}, {4, 4}, {6, 4}, {7, 4}};
    for (const auto& k : kCases) {
        SCOPED_TRACE(testing::Message() << "gunnerStage " << k.stage);
        director::Scene s = Empty();
        s.gunnerEpisode = true;
        s.gunnerStage = k.stage;
        const float kPlaces[4] = {57, -57, 135, -135};  // where stage 4 puts them
        for (int i = 0; i < 4; ++i) s.gunners[i] = Gunner(kPlaces[i], -1.01f, 0, 1.2f + 0.1f * i);
        DrawSeen(s);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << "gunner " << i);
            const Frame robe = GunnerRobe(s.gunners[i]);
            if (i < k.shown) {
                EXPECT_TRUE(SeenAround(robe, kRobeMiddle, IsBrown, 0));
            } else {
                EXPECT_TRUE(NoneAround(robe, kRobeMiddle, [](const support::Rgb& c) { return !IsBackground(c); }, 2));
            }
        }
    }
}

TEST_F(FigureRenderTest, GunnersAreNotDrawnOutsideTheirEpisode) {
    director::Scene s = Empty();
    s.gunners[0] = Gunner(0, 1, 0, 1.4f);
    DrawSeen(s);
    EXPECT_TRUE(NoneAround(GunnerRobe(s.gunners[0]), kRobeMiddle,
                           [](const support::Rgb& c) { return !IsBackground(c); }, 2));
}

TEST_F(FigureRenderTest, ScaledGunnerIsLitThroughItsUnnormalisedNormals) {
    // A robe vertex column facing the light: GL scales its normal by the
    // inverse scale and does not renormalise, so a larger gunner is dimmer.
    for (float scale : {1.2f, 1.6f}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        director::Scene s = Empty();
        s.gunnerEpisode = true;
        s.gunnerStage = 1;
        s.gunners[0] = Gunner(0, 1, 0, scale);
        DrawSeen(s);
        const Frame robe = GunnerRobe(s.gunners[0]);
        // Column 0 of the ten faces the figure's front (+y), at the stack
        // boundary z = 0.36 (five stacks of 0.12): radius 0.065 + 0.085 x 0.6.
        const double radius = 0.065 + 0.085 * 0.6;
        const double slope = std::atan2(0.15 - 0.065, 0.6);
        const Vec3 normal{0, std::cos(slope), -std::sin(slope)};
        const support::Rgb want = LitColour(LookOf(13), robe.Normal(normal));
        const ScreenPoint p = Where(robe.at, {0, radius, 0.36});
        EXPECT_TRUE(Near(gl.Pixel(p.x, p.y), want, 6));
        EXPECT_LT(want.r, LitColour(LookOf(13), Normalised(robe.Normal(normal))).r) << "dimmer than its colour";
    }
}

TEST_F(FigureRenderTest, ArmsRiseByTheirRulesAndOnlyTheActiveOneHoldsTheBlaster) {
    // Facing the viewer, a raised forearm points at the viewer and shows its
    // dead black sleeve opening where a hanging arm shows its brown elbow.
    // Seen from the side, the blaster's silver barrel sticks out of the
    // raised sleeve of the arm that holds it.
    const struct {
        const char* name;
        int activeArm;
        bool bobbing;
        float armRaise;
        bool plusXRaised, minusXRaised;
    } kCases[] = {
        {"+x arm holds the blaster, raised; the other hangs", 1, false, 1, true, false},
        {"-x arm holds the blaster, raised; the other hangs", 0, false, 1, false, true},
        {"bobbing without a blaster: both up", -1, true, 1, true, true},
        {"bobbing at 0: both hang", -1, true, 0, false, false},
        {"blaster arm not yet raised", 1, false, 0, false, false},
        {"no blaster, no bobbing: both hang", -1, false, 1, false, false},
    };
    auto isOpening = [](const support::Rgb& c) { return c.r < 4 && c.g < 4 && c.b < 4; };
    for (const auto& k : kCases) {
        SCOPED_TRACE(k.name);
        director::Scene s = Empty();
        s.gunnerEpisode = true;
        s.gunnerStage = 1;
        director::FigureState g = Gunner(0, 1, 0, 1.4f);
        g.activeArm = k.activeArm;
        g.bobbing = k.bobbing;
        g.armRaise = k.armRaise;
        s.gunners[0] = g;
        DrawSeen(s);
        director::FigureState up = g;  // where each forearm is when raised
        up.armRaise = 1;
        up.bobbing = true;
        for (int side : {1, -1}) {
            SCOPED_TRACE(side > 0 ? "+x arm" : "-x arm");
            const bool raised = side > 0 ? k.plusXRaised : k.minusXRaised;
            // Beside the barrel, which sits 0.05 above the opening's centre.
            const Vec3 opening{0, -0.05, 0.15};
            if (raised) {
                EXPECT_TRUE(SeenAround(GunnerForearm(up, side), opening, isOpening, 0)) << "opening faces the viewer";
            } else {
                EXPECT_TRUE(SeenAround(GunnerForearm(up, side), opening, IsBrown, 0)) << "the elbow, arm down";
            }
        }

        for (int side : {1, -1}) {
            SCOPED_TRACE(side > 0 ? "+x arm from the side" : "-x arm from the side");
            // Facing -90 turns the +x side to the viewer, +90 the -x side.
            director::FigureState sideways = g;
            sideways.facing = side > 0 ? -90.0f : 90.0f;
            s.gunners[0] = sideways;
            DrawSeen(s);
            const bool blaster = g.activeArm == (side > 0 ? 1 : 0);
            director::FigureState raisedSideways = sideways;
            raisedSideways.armRaise = g.armRaise;
            raisedSideways.bobbing = true;
            const Frame barrel = GunnerBarrel(raisedSideways, side);
            if (blaster && g.armRaise == 1) {
                EXPECT_TRUE(SeenAround(barrel, {0, 0, 0.045}, IsGrey)) << "silver barrel out of the sleeve";
            } else if (!blaster) {
                EXPECT_TRUE(NoneAround(barrel, {0, 0, 0.045}, IsGrey, 0)) << "no barrel";
            }
        }
    }
}

TEST_F(FigureRenderTest, ShotRingFliesOutOfTheBarrelWithItsScale) {
    // Facing the viewer with the +x arm fully up, the barrel points at the
    // viewer; the ring at progress 0.5 lies across it, 0.5 from the barrel's
    // base, scaled (1, 0.5, 0.5): radius 0.5 across, 0.25 up and down.
    const struct {
        float progress;
        bool ring;
    } kCases[] = {{0.5f, true}, {0.25f, true}, {0, false}};  // at 0 it shrinks to a point
    for (const auto& k : kCases) {
        SCOPED_TRACE(testing::Message() << "shotProgress " << k.progress);
        director::Scene s = Empty();
        s.gunnerEpisode = true;
        s.gunnerStage = 1;
        director::FigureState g = Gunner(0, 1, 0, 1.2f);
        g.activeArm = 1;
        g.armRaise = 1;
        g.shotProgress = k.progress;
        s.gunners[0] = g;
        DrawSeen(s);
        const Frame ring = GunnerBarrel(g, 1).Move(0, 0, k.progress);
        const double across = 0.5 * 2 * k.progress, upDown = 0.5 * k.progress;
        const int around = 3;
        for (double degrees : {0.0, 90.0, 180.0, 270.0}) {
            SCOPED_TRACE(testing::Message() << degrees << " degrees round the ring");
            const double a = degrees * M_PI / 180;
            // Half way up the jags (0 to 0.09 before the scale), which run
            // back along the barrel.
            const Vec3 onRing{across * std::sin(a), upDown * std::cos(a), -0.045 * k.progress};
            if (k.ring) {
                EXPECT_TRUE(SeenAround(ring, onRing, IsDischarge, around));
            }
            // Where a ring of progress 0.5 would pass, nothing, unless it is one.
            const Vec3 halfWay{0.5 * std::sin(a), 0.25 * std::cos(a), -0.0225};
            if (k.progress != 0.5f) {
                EXPECT_TRUE(NoneAround(ring, halfWay, IsDischarge, 1));
            }
        }
        if (k.progress == 0.5f) {
            // A ring of the full 0.5 up and down would pass here.
            EXPECT_TRUE(NoneAround(ring, {0, 0.5, 0}, IsDischarge, 2));
            EXPECT_TRUE(NoneAround(ring, {0, -0.5, 0}, IsDischarge, 2));
        }
    }
}

TEST_F(FigureRenderTest, HoistTubeHangsOverTheRobotAndHidesItAsItRises) {
    const struct {
        const char* name;
        int gunnerStage;
        float hoistDrop;
        float lift;
        bool tubeSeen;   // the tube's front wall just above its lower end
        bool robotSeen;  // the front of the robot's body
    } kCases[] = {
        {"stage 3: no tube yet", 3, 1, 0, false, true},
        {"stage 4, tube down: the robot stands below it", 4, 1, 0, true, true},
        {"stage 5, lifted into the tube", 5, 1, 1.4f, true, false},
        {"stage 5, lifted just under its end", 5, 1, 0.5f, true, true},
        {"stage 6, tube going up", 6, 0.9f, 3.1f, true, false},
    };
    for (const auto& k : kCases) {
        SCOPED_TRACE(k.name);
        director::Scene s = StandingRobot();
        s.gunnerStage = k.gunnerStage;
        s.hoistDrop = k.hoistDrop;
        s.lift = k.lift;
        DrawSeen(s);
        // The tube's frame: axis down from its top at 2.75 - hoistDrop; its
        // vertex column 0 faces the viewer squarely.
        const Frame tube = Frame{}.Move(0, 2.75 - k.hoistDrop, -3).Turn(90, 1, 0, 0);
        const Vec3 frontNearEnd{0, 0.6, 0.95};
        if (k.tubeSeen) {
            EXPECT_TRUE(Near(At(tube.at, frontNearEnd), LitColour(LookOf(7), {0, 0, 1}), 8)) << "silver tube";
        } else {
            EXPECT_TRUE(IsBackground(At(tube.at, frontNearEnd))) << At(tube.at, frontNearEnd);
        }
        // The front of the body, below its bands; off the top of the view
        // once the robot has been hoisted through the tube.
        const ScreenPoint front = Where(BodyFrame(s), {0, 0.25, 0.42});
        if (k.robotSeen) {
            EXPECT_TRUE(IsRed(gl.Pixel(front.x, front.y))) << gl.Pixel(front.x, front.y);
        } else if (front.y >= 0) {
            EXPECT_FALSE(IsRed(gl.Pixel(front.x, front.y))) << gl.Pixel(front.x, front.y);
        }
    }
}

// The rival as its set-up leaves it, standing at the depth's centre line
// facing the viewer (turned 10 degrees, as it always is).
director::Scene RivalStanding() {
    director::Scene s = Empty();
    director::initRival(s);
    s.rival.placeAngle = 0;
    s.rival.distance = 0;
    return s;
}

// The blade that points towards the viewer (the other runs back into the
// sleeve): its direction along the hilt and the end it leaves from.
struct NearBlade {
    double sign;  // -1: leaves z = 0 towards -z; +1: leaves z = 0.15 towards +z
    double base;
};
NearBlade BladeTowardsViewer(const Frame& hilt) {
    const Vec3 along = hilt.at.Direction({0, 0, 1});
    return along.z > 0 ? NearBlade{1, 0.15} : NearBlade{-1, 0};
}

TEST_F(FigureRenderTest, BladesGrowFromTheHiltAndTheSabreKeepsItsDuelPose) {
    const struct {
        const char* name;
        int sceneState;
        float armRaise;
        float bladeLength;
    } kCases[] = {
        {"sheathed at rest", 4, 0, 0},
        {"fully out at rest", 4, 0, 1},
        {"fully out, arm raised", 4, 1, 1},
        {"half out, rolled half a turn", 4, 0, 0.5f},
        {"gone back in, resting just below 0", 4, 0, -0.1f},
        {"duel: fixed tilt and roll, arm raised", 10, 1, 1},
        {"duel, arm down, blade half out", 10, 0, 0.5f},
    };
    for (const auto& k : kCases) {
        SCOPED_TRACE(k.name);
        director::Scene s = RivalStanding();
        s.sceneState = k.sceneState;
        s.rival.armRaise = k.armRaise;
        s.bladeLength = k.bladeLength;
        DrawSeen(s);
        const Frame hilt = RivalHilt(s);
        const NearBlade blade = BladeTowardsViewer(hilt);
        const double length = 0.275 * k.bladeLength;
        auto along = [&](double d) { return Vec3{0, 0, blade.base + blade.sign * d}; };
        if (length > 0) {
            EXPECT_TRUE(SeenAround(hilt, along(0.5 * length), IsRed)) << "blade out";
        } else {
            EXPECT_TRUE(NoneAround(hilt, along(0), IsRed, 3)) << "only the hilt";
        }
        EXPECT_TRUE(NoneAround(hilt, along(std::max(0.0, length) + 0.04), IsRed)) << "nothing past its tip";
        EXPECT_TRUE(SeenAround(hilt, {0, 0, blade.base - blade.sign * 0.01}, IsGrey)) << "silver hilt";
    }
}

TEST_F(FigureRenderTest, DuelPoseIgnoresTheArmAndTheBladesRoll) {
    // Out of the duel the same arm and blade hold the sabre elsewhere.
    director::Scene duel = RivalStanding();
    duel.sceneState = 10;
    duel.rival.armRaise = 1;
    duel.bladeLength = 1;
    director::Scene walking = duel;
    walking.sceneState = 4;
    for (const director::Scene* drawn : {&duel, &walking}) {
        const director::Scene* other = drawn == &duel ? &walking : &duel;
        SCOPED_TRACE(drawn == &duel ? "duel" : "walking");
        const Frame view = Frame{}.Move(0, -0.4, -1);  // the raised sabre in sight
        DrawSeen(*drawn, view);
        const Frame hilt = RivalHilt(*drawn, view), otherHilt = RivalHilt(*other, view);
        const NearBlade blade = BladeTowardsViewer(hilt), otherBlade = BladeTowardsViewer(otherHilt);
        EXPECT_TRUE(SeenAround(hilt, {0, 0, blade.base + blade.sign * 0.2}, IsRed));
        EXPECT_TRUE(NoneAround(otherHilt, {0, 0, otherBlade.base + otherBlade.sign * 0.2}, IsRed, 0));
    }
}

TEST_F(FigureRenderTest, RivalIsHiddenByItsZeroScaleBeforeItsFirstEpisode) {
    director::Scene s = Empty();  // the record all zero
    DrawSeen(s);
    const std::vector<std::uint8_t> frame = gl.Frame();
    int lit = 0;
    for (std::uint8_t v : frame) lit += v > 8;
    EXPECT_EQ(lit, 0);
}

TEST_F(FigureRenderTest, FiguresLeaveMatrixClipPlaneAndTexturingOffAndRaiseNoError) {
    director::Scene entering;
    entering.CurrentPicture = pictures::kRivalFacePicture;
    entering.PictureStyle = 2;
    std::string error;
    director::PictureMarkerCounts counts;
    ASSERT_TRUE(stage->PreparePicture(entering.CurrentPicture, entering.PictureStyle, counts, error)) << error;
    stage->MakePictureTexture();
    const models::ProjectedPicture picture = stage->Picture();
    director::Scene gunners = Empty();
    gunners.gunnerEpisode = true;
    gunners.gunnerStage = 4;
    for (int i = 0; i < 4; ++i) {
        gunners.gunners[i] = Gunner(90.0f * i, -1.01f, 0, 1.3f);
        gunners.gunners[i].activeArm = i % 2;
        gunners.gunners[i].armRaise = 1;
        gunners.gunners[i].shotProgress = 0.25f;
    }
    director::Scene duel = RivalStanding();
    duel.sceneState = 10;
    duel.bladeLength = 1;
    const director::Scene unset = Empty();  // a rival of scale 0
    const director::Scene* kScenes[] = {&gunners, &duel, &unset};
    for (const director::Scene* s : kScenes) {
        glLoadIdentity();
        glTranslatef(0.1f, -0.2f, 0.3f);
        GLint depthBefore = 0, depthAfter = 0;
        GLfloat before[16], after[16];
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
        glGetFloatv(GL_MODELVIEW_MATRIX, before);
        models::GlDrawing gl(stage->GlObjects());
        Figures().DrawHoistTube(*s, gl);
        for (const director::FigureState& g : s->gunners) Figures().GunnerModel(*s, g, gl, Jitter());
        Figures().RivalModel(*s, picture, gl);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
        glGetFloatv(GL_MODELVIEW_MATRIX, after);
        EXPECT_EQ(depthAfter, depthBefore);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(after[i], before[i]) << "modelview " << i;
        EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE0)) << "the robot's halves need plane 0 free";
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    glLoadIdentity();
}

TEST_F(FigureRenderTest, DisplayListsDrawTheSameFramesAsImmediateMode) {
    // The stage's figures draw their shapes from display lists; a drawer
    // without them draws each on the spot. Same pixels, byte for byte (the
    // shot rings' crackle comes from the same seed both times).
    models::EpisodeFigures immediate;
    director::Scene gunners = StandingRobot();
    gunners.gunnerEpisode = true;
    gunners.gunnerStage = 4;
    gunners.hoistDrop = 0.6f;
    gunners.stunned = true;
    for (int i = 0; i < 4; ++i) {
        gunners.gunners[i] = Gunner(45.0f + 90.0f * i, -1.2f, 10.0f * i, 1.2f + 0.1f * i);
        gunners.gunners[i].activeArm = i % 3 - 1;
        gunners.gunners[i].bobbing = i == 0;
        gunners.gunners[i].armRaise = 0.3f * i;
        gunners.gunners[i].shotProgress = 0.15f * i;
    }
    director::Scene duel = RivalStanding();
    duel.sceneState = 10;
    duel.duelFacing = 2;
    duel.bladeLength = 0.7f;
    duel.rival.armRaise = 0.4f;
    const director::Scene* kScenes[] = {&gunners, &duel};
    for (const director::Scene* s : kScenes) {
        SCOPED_TRACE(s == &gunners ? "four gunners and the tube" : "the duel");
        Draw(*s);
        const std::vector<std::uint8_t> fromLists = gl.Frame();
        int figurePixels = 0;  // the gunners' brown, the rival's blade red
        for (std::size_t i = 0; i + 2 < fromLists.size(); i += 3) {
            const support::Rgb c{fromLists[i], fromLists[i + 1], fromLists[i + 2]};
            figurePixels += IsBrown(c) || (c.r > 60 && c.g < 10 && c.b < 10);
        }
        EXPECT_GT(figurePixels, 100);
        Draw(*s, &immediate);
        EXPECT_TRUE(gl.Frame() == fromLists);
    }
}

TEST_F(FigureRenderTest, RivalOfScaleZeroLeavesTheFrameAsDrawingItWould) {
    // Before its first episode the rival's shapes are not sent at all. A
    // rival far too small to cover a pixel is sent in full; the frames after
    // it, the robot's parts that take the material or the normal the rival
    // left (a body of colour 0, the hand-made shapes), must come out the same.
    const struct {
        const char* name;
        int bodyColour;
        int sceneState;
    } kCases[] = {{"standing", 1, 4}, {"body colour 0", 0, 4}, {"the cut halves", 0, 10}};
    for (const auto& k : kCases) {
        SCOPED_TRACE(k.name);
        director::Scene unset = StandingRobot();  // the rival record all zero
        unset.bodyColour = k.bodyColour;
        unset.sceneState = k.sceneState;
        director::Scene tiny = unset;
        director::initRival(tiny);
        tiny.rival.scale[0] = tiny.rival.scale[1] = tiny.rival.scale[2] = 1e-20f;
        tiny.rival.placeAngle = tiny.rival.distance = tiny.rival.facing = 0;
        tiny.rival.speed = tiny.rival.distanceTarget = 0;
        tiny.rivalPoseAngle = 0;
        DrawSeen(tiny);
        const std::vector<std::uint8_t> sent = gl.Frame();
        DrawSeen(unset);
        EXPECT_TRUE(gl.Frame() == sent);
    }
}

TEST_F(FigureRenderTest, RivalStaysWhereItsEpisodeLeftItDimmedByItsScale) {
    // After the episode: distance 3.0 on the 25-degree line, close to the
    // viewer and off to the right, out of the saver's view; a view turned
    // towards it finds its robe there, lit through normals a third long.
    director::Scene s = StandingRobot();
    director::initRival(s);
    s.rival.placeAngle = 25;
    s.rival.distance = 3.0f;
    s.rival.activeArm = 1;
    s.bladeLength = -0.1f;
    // A vertex of the robe's back (columns 4 to 6 of 10, clear of the arms at
    // its sides) on a stack boundary; the one the light reaches best.
    const double radius = 0.06 + 0.09 * 0.6, slope = std::atan2(0.15 - 0.06, 0.6);
    const Frame towards = Frame{}.Turn(67, 0, 1, 0);
    Vec3 back, backNormal;
    int bestLit = -1;
    for (int column = 4; column <= 6; ++column) {
        const double a = 36.0 * column * M_PI / 180;
        const Vec3 n{std::sin(a) * std::cos(slope), std::cos(a) * std::cos(slope), -std::sin(slope)};
        const int lit = LitColour(LookOf(15), RivalRobe(s.rival, towards).Normal(n)).r;
        if (lit > bestLit) {
            bestLit = lit;
            back = {radius * std::sin(a), radius * std::cos(a), 0.36};
            backNormal = n;
        }
    }

    DrawSeen(s);
    const Vec3 eye = RivalRobe(s.rival).Point(back);
    const ScreenPoint p = Where(RivalRobe(s.rival).at, back);
    EXPECT_TRUE(eye.z > -1 || p.x < 0 || p.x >= kWidth || p.y < 0 || p.y >= kHeight)
        << "out of the saver's view";

    DrawSeen(s, towards);
    const Frame robe = RivalRobe(s.rival, towards);
    const Vec3 normal = robe.Normal(backNormal);
    ASSERT_GT(normal.z, 0) << "its back faces the turned view";
    const support::Rgb want = LitColour(LookOf(15), normal);
    const ScreenPoint q = Where(robe.at, back);
    EXPECT_TRUE(Near(gl.Pixel(q.x, q.y), want, 4));
    EXPECT_LT(want.r * 2, LitColour(LookOf(15), Normalised(normal)).r) << "dimmer than its colour";
    EXPECT_GT(want.r, 8) << "yet not black";
}

class RivalFaceTest : public FigureRenderTest {
protected:
    void SetUp() override {
        FigureRenderTest::SetUp();
        // The rival's entrance loads its face in place of the picture.
        director::Scene entering;
        entering.CurrentPicture = pictures::kRivalFacePicture;
        entering.PictureStyle = 2;
        std::string error;
        director::PictureMarkerCounts counts;
        ASSERT_TRUE(stage->PreparePicture(entering.CurrentPicture, entering.PictureStyle, counts, error)) << error;
        stage->MakePictureTexture();
    }

    // Whether the pixel shows the picture's texel at that outline position
    // (or one next to it: nearest filtering and rasterising may round).
    ::testing::AssertionResult ShowsTexel(const Frame& panel, double x, double y) {
        const ScreenPoint p = Where(panel.at, {x, y, 0});
        const support::Rgb seen = gl.Pixel(p.x, p.y);
        const int px = static_cast<int>(std::floor((x + 0.5) * 256)), py = static_cast<int>(std::floor((0.5 - y) * 256));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int tx = px + dx, ty = py + dy;
                if (tx < 0 || ty < 0 || tx > 255 || ty > 255) continue;
                const unsigned char* texel = &stage->Pictures().Staging()[pictures::TexelOffset(tx, ty)];
                const support::Rgb want{texel[0], texel[1], texel[2]};
                if (Near(seen, want, 3)) return ::testing::AssertionSuccess();
            }
        return ::testing::AssertionFailure() << "saw " << seen << ", picture pixel (" << px << "," << py << ")";
    }
};

TEST_F(RivalFaceTest, PanelsShowTheFacePicturesTexelsAlongItsOutlines) {
    const pictures::PictureMarkers& markers = stage->Pictures().Markers();
    ASSERT_GT(markers.Outline(pictures::MarkerColour::Red).count, 2);
    ASSERT_EQ(markers.Outline(pictures::MarkerColour::Green).count, 0) << "the face has no green outline";
    ASSERT_GT(markers.Outline(pictures::MarkerColour::Blue).count, 2);

    // Close up on the face, from the front and from either side, where a
    // panel folded the wrong way would put its texels elsewhere.
    const Vec3 face = RivalFace(RivalStanding().rival).Point({0, 0, 0});
    const struct {
        float fade;
        double turn;  // degrees the view is turned about the face's vertical axis
    } kViews[] = {{0, 0}, {1, 0}, {1, 25}, {1, -25}};
    for (const auto& v : kViews) {
        SCOPED_TRACE(testing::Message() << "pictureFade " << v.fade << " (blending is off), seen from "
                                        << v.turn << " degrees");
        const Frame view = Frame{}
                               .Move(0, -1.05, 1.6)
                               .Move(face.x, face.y, face.z)
                               .Turn(v.turn, 0, 1, 0)
                               .Move(-face.x, -face.y, -face.z);
        director::Scene s = RivalStanding();
        s.pictureFade = v.fade;
        DrawSeen(s, view);
        const struct {
            pictures::MarkerColour colour;
            double fold;
        } kPanels[] = {{pictures::MarkerColour::Red, -20}, {pictures::MarkerColour::Blue, 20}};
        for (const auto& panel : kPanels) {
            SCOPED_TRACE(panel.fold < 0 ? "red panel" : "blue panel");
            const pictures::MarkerOutline& outline = markers.Outline(panel.colour);
            double cx = 0, cy = 0;
            for (int i = 0; i < outline.count; ++i) {
                cx += outline.points[i].x;
                cy += outline.points[i].y;
            }
            cx /= outline.count;
            cy /= outline.count;
            const Frame folded{RivalFace(s.rival, view).Turn(panel.fold, 0, 1, 0)};
            // Seen from the side, the far panel turns away behind the hood's
            // rim: only a panel that faces the viewer is looked at.
            if (Normalised(folded.at.Direction({0, 0, 1})).z < 0.75) continue;
            // The outline's centre, points between it and the centre line,
            // and points most of the way out to each corner.
            for (double towardsMiddle : {0.0, 0.3, 0.6}) {
                SCOPED_TRACE(testing::Message() << "at " << towardsMiddle << " of the way to the middle");
                EXPECT_TRUE(ShowsTexel(folded, cx * (1 - towardsMiddle), cy));
            }
            // Seen from aside, the hood's near wall hides the panels' edges.
            for (int i = 0; i < outline.count && v.turn == 0; ++i) {
                SCOPED_TRACE(testing::Message() << "towards corner " << i);
                const pictures::OutlinePoint& p = outline.points[i];
                EXPECT_TRUE(ShowsTexel(folded, cx + 0.8 * (p.x - cx), cy + 0.8 * (p.y - cy)));
            }
        }
    }
}

}  // namespace
}  // namespace models_test
