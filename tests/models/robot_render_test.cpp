#include "models/robot_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/models/lit_colour.h"
#include "tests/models/robot_scene.h"

namespace models_test {
namespace {

// A dome vertex of the 10 x 10 sphere: 36 degrees above the equator and 36
// degrees round to the robot's -x side of the eye, clear of eye and band.
Vec3 DomeVertexNormal() {
    const double polar = 126 * M_PI / 180, around = 324 * M_PI / 180;
    return {std::sin(polar) * std::sin(around), std::sin(polar) * std::cos(around), std::cos(polar)};
}

TEST_F(RobotSceneTest, BodyHeadAndOtherPartsShowTheirConfiguredColours) {
    const struct {
        const char* name;
        int body, head, other;
    } kCases[] = {
        {"saver defaults white, silver, blue", 3, 7, 8},
        {"red, green, yellow", 1, 4, 6},
        {"black body, purple head, white other", 5, 2, 3},
        {"blue body, black head, red other", 8, 5, 1},
    };
    for (const auto& k : kCases) {
        SCOPED_TRACE(k.name);
        director::Scene s = Standing();
        s.bodyColour = k.body;
        s.headColour = k.head;
        s.otherColour = k.other;
        Draw(s);
        const Mat4 body = BodyFrame(s);
        const Mat4 dome = DomeFrame(s);
        // The front vertex column of the body and of the short tube on its
        // front both face the viewer squarely when upright.
        const Vec3 facing = body.Direction({0, 1, 0});
        EXPECT_TRUE(Near(At(body, {0, 0.25, 0.42}), LitColour(LookOf(k.body), facing), 12)) << "body";
        EXPECT_TRUE(Near(At(body, {0, 0.2505, 0.235}), LitColour(LookOf(k.other), facing), 12)) << "front tube";
        const Vec3 n = DomeVertexNormal();
        const Vec3 domePoint{0.25 * n.x, 0.25 * n.y, 0.25 * n.z};
        EXPECT_TRUE(Near(At(dome, domePoint), LitColour(LookOf(k.head), Normalised(dome.Direction(n))), 12))
            << "dome";
    }
}

TEST_F(RobotSceneTest, ColourNumberNamingNoMaterialKeepsThePreviousMaterial) {
    // Body colour 0 (no colour selected): the body keeps what was in force
    // before it. The rival is drawn before the robot in every frame (at
    // scale 0 before its first episode) and ends on its dead black sleeve
    // opening, so the body shows unlit black while its other-coloured parts
    // keep their colour; not the default material's grey, nor the colour
    // the previous frame ended on.
    director::Scene s = Standing();
    s.otherColour = 6;
    Draw(s);
    s.bodyColour = 0;
    Draw(s);
    const Mat4 body = BodyFrame(s);
    const support::Rgb seen = At(body, {0, 0.25, 0.42});
    EXPECT_TRUE(seen.r < 4 && seen.g < 4 && seen.b < 4) << seen;
    EXPECT_TRUE(IsYellow(At(body, {0, 0.2505, 0.235}))) << "front tube " << At(body, {0, 0.2505, 0.235});
}

TEST_F(RobotSceneTest, LeansBackOnThreeFeetAtStanceZeroAndStandsUprightAtOne) {
    // Side view, robot facing the viewer's right: leaning back swings the
    // bottom of the body forward and lowers the centre foot.
    director::Scene lean = Standing();
    lean.heading = 90;
    lean.stance = 0;
    director::Scene upright = lean;
    upright.stance = 1;
    const Mat4 leanBody = BodyFrame(lean), uprightBody = BodyFrame(upright);
    const Vec3 frontBottom{-0.15, 0.18, 0.42}, backBottom{-0.15, -0.18, 0.42};

    Draw(lean);
    EXPECT_TRUE(IsRed(At(leanBody, frontBottom))) << At(leanBody, frontBottom);
    EXPECT_FALSE(IsRed(At(uprightBody, backBottom))) << "upright body's back is empty when leaning: "
                                                     << At(uprightBody, backBottom);
    Draw(upright);
    EXPECT_TRUE(IsRed(At(uprightBody, backBottom))) << At(uprightBody, backBottom);
    EXPECT_FALSE(IsRed(At(leanBody, frontBottom))) << "leaning body's front is empty when upright: "
                                                   << At(leanBody, frontBottom);

    // Front view: the centre foot sticks out under the skirt only when leaning.
    lean.heading = upright.heading = 0;
    const Mat4 foot = BodyFrame(lean) * Translate(0, 0.05, 0.525) * Rotate(20, 1, 0, 0);
    const Vec3 footMiddle{0, 0, 0.09};
    Draw(lean);
    EXPECT_TRUE(IsRed(At(foot, footMiddle))) << "centre foot out: " << At(foot, footMiddle);
    Draw(upright);
    EXPECT_TRUE(IsDark(At(foot, footMiddle))) << "centre foot pulled in: " << At(foot, footMiddle);
}

TEST_F(RobotSceneTest, FullyToppledRobotLiesOnItsFront) {
    // Side view, facing right: it falls forward, so it lies with its dome to
    // the right, its body axis level, and nothing where it stood.
    director::Scene standing = Standing();
    standing.heading = 90;
    director::Scene fallen = standing;
    fallen.topple = 1;
    const Mat4 body = BodyFrame(fallen), dome = DomeFrame(fallen);
    const Mat4 stoodBody = BodyFrame(standing), stoodDome = DomeFrame(standing);
    Draw(fallen);

    for (double z : {0.15, 0.3, 0.45}) {
        SCOPED_TRACE(testing::Message() << "body depth " << z);
        EXPECT_TRUE(IsRed(At(body, {-0.15, 0, z}))) << At(body, {-0.15, 0, z});
    }
    const Vec3 domeSide{-0.2, 0, -0.12};  // on the sphere's side facing the viewer
    EXPECT_TRUE(IsGreen(At(dome, domeSide))) << At(dome, domeSide);
    EXPECT_GT(Where(dome, domeSide).x, Where(body, {-0.15, 0, 0.3}).x) << "dome lies to the front";
    EXPECT_NEAR(Where(body, {0, 0, 0}).y, Where(body, {0, 0, 0.5}).y, 2) << "body axis level";

    EXPECT_TRUE(IsDark(At(stoodDome, domeSide))) << "where the dome stood: " << At(stoodDome, domeSide);
    EXPECT_TRUE(IsDark(At(stoodBody, {-0.15, 0.18, 0.1}))) << "where the body top stood";
}

TEST_F(RobotSceneTest, CutHalvesLieApartOnOppositeSidesInTheDuel) {
    director::Scene s = Standing();
    s.sceneState = 10;
    s.duelFacing = 2;
    s.topple = 1;
    s.robotDrawCalls = 2;
    Draw(s);
    const Mat4 left = BodyFrame(s, 0), right = BodyFrame(s, 1);
    const Vec3 minusXFront{-0.12, 0.2, 0.3}, plusXFront{0.12, 0.2, 0.3};

    EXPECT_TRUE(IsRed(At(left, minusXFront))) << "first call, -x half: " << At(left, minusXFront);
    EXPECT_TRUE(IsRed(At(right, plusXFront))) << "second call, +x half: " << At(right, plusXFront);
    EXPECT_LT(Where(left, minusXFront).x, kWidth / 2) << "first half lies on the viewer's left";
    EXPECT_GT(Where(right, plusXFront).x, kWidth / 2) << "second half lies on the viewer's right";
    // Each call draws only its own half: the cut-away half is empty.
    EXPECT_TRUE(IsDark(At(left, plusXFront))) << At(left, plusXFront);
    EXPECT_TRUE(IsDark(At(right, minusXFront))) << At(right, minusXFront);
    // And nothing stands in the middle any more.
    const Mat4 stood = BodyFrame(Standing());
    EXPECT_TRUE(IsDark(At(stood, {0, 0.25, 0.3}))) << At(stood, {0, 0.25, 0.3});
}

TEST_F(RobotSceneTest, DuelStateBeforeTheCutDrawsTheTwoHalvesAsOneRobot) {
    director::Scene s = Standing();
    s.sceneState = 10;
    s.duelFacing = 1;
    s.robotDrawCalls = 2;
    Draw(s);
    const Mat4 body = BodyFrame(s);
    for (double x : {-0.12, 0.12}) {
        SCOPED_TRACE(testing::Message() << "body x " << x);
        EXPECT_TRUE(IsRed(At(body, {x, 0.2, 0.42}))) << At(body, {x, 0.2, 0.42});
    }
}

int DischargePixels(const std::vector<std::uint8_t>& frame) {
    int count = 0;
    for (std::size_t i = 0; i + 2 < frame.size(); i += 3) {
        if (IsDischarge({frame[i], frame[i + 1], frame[i + 2]})) ++count;
    }
    return count;
}

TEST_F(RobotSceneTest, StunRingsCrackleWhileStunnedAndShrinkToNothingWhenHoisted) {
    auto ringPixels = [this](bool stunned, float hoistDrop) {
        director::Scene s = Standing();
        s.stunned = stunned;
        s.hoistDrop = hoistDrop;
        s.robotDraw[0].stunPhase = 0.5f;
        s.robotDraw[0].stunSpin = 40;
        Draw(s);
        return DischargePixels(gl.Frame());
    };
    const int calm = ringPixels(false, 0);
    const int stunned = ringPixels(true, 0);
    const int lifting = ringPixels(true, 0.1f);
    const int hoisted = ringPixels(true, 1);
    EXPECT_EQ(calm, 0);
    EXPECT_GT(stunned, 300) << "seven rings round body, legs, shoulders and dome";
    EXPECT_GT(lifting, 0);
    EXPECT_LT(lifting, stunned) << "the rings shrink as the robot is hoisted";
    EXPECT_EQ(hoisted, 0) << "shrunk to nothing";
}

TEST_F(RobotSceneTest, HeadTurnTurnsTheDomeWhileTheBodyStays) {
    // The body faces the viewer's right; a head turn of 90 brings the dome,
    // and the eye on it, round to face the viewer.
    director::Scene ahead = Standing();
    ahead.heading = 90;
    director::Scene turned = ahead;
    turned.headTurn = 90;
    const Mat4 lens = DomeFrame(turned) * Rotate(-20, 1, 0, 0);
    const Vec3 lensNormal = Normalised(lens.Direction({0, 1, 0}));
    const Vec3 lensCentre{0, 0.257, 0};
    const Mat4 body = BodyFrame(ahead);
    const Vec3 bodySide{-0.15, 0.2, 0.3};

    Draw(ahead);
    const support::Rgb domeBefore = At(lens, lensCentre);
    const support::Rgb bodyBefore = At(body, bodySide);
    Draw(turned);
    const support::Rgb domeAfter = At(lens, lensCentre);
    const support::Rgb bodyAfter = At(body, bodySide);

    EXPECT_TRUE(IsGreen(domeBefore)) << "plain dome there before the turn: " << domeBefore;
    EXPECT_TRUE(Near(domeAfter, LitColour(LookOf(5), lensNormal), 12))
        << "the black lens with its highlight faces the viewer after it";
    EXPECT_TRUE(IsRed(bodyBefore)) << bodyBefore;
    EXPECT_TRUE(Near(bodyAfter, bodyBefore, 2)) << "the body does not turn with the head";
    // The side of the dome that faced the viewer has turned away with it.
    EXPECT_EQ(Where(BodyFrame(turned), bodySide).x, Where(body, bodySide).x);
}

}  // namespace
}  // namespace models_test
