#include "models/robot_model.h"

#include "models/discharge.h"
#include "models/material_numbers.h"
#include "models/materials.h"
#include "models/primitives.h"

namespace models {

namespace {

const GLdouble kDomePlane[4] = {0, 0, -1, 0};     // keeps the dome's upper half
const GLdouble kPlusXHalf[4] = {1, 0, 0, 0};      // second call: the +x half
const GLdouble kMinusXHalf[4] = {-1, 0, 0, 0};    // first call: the -x half

struct Vertex {
    float x, y, z;
};

template <int N>
void Polygon(ModelDrawing& d, const Vertex (&vertices)[N]) {
    d.Begin(GL_POLYGON);
    for (const Vertex& v : vertices) d.Vertex(v.x, v.y, v.z);
    d.End();
}

void LineLoop(ModelDrawing& d, const Vertex (&vertices)[4]) {
    d.Begin(GL_LINE_LOOP);
    for (const Vertex& v : vertices) d.Vertex(v.x, v.y, v.z);
    d.End();
}

// The robot's closed boxes stay closed but in the duel's cut, whose clip
// plane opens every part of the robot: their back faces are culled then only.
bool Whole(const director::Scene& s) { return s.sceneState != director::kRobotCut; }

// What every stun ring shares: it shrinks to nothing as the robot is hoisted.
void ShrinkForHoist(ModelDrawing& d, const director::Scene& scene) {
    const float s = 1.0f - scene.hoistDrop;
    d.Scale(s, s, s);
}

void DrawBodyRing(ModelDrawing& d, const director::Scene& s, director::Random& jitter) {
    d.PushMatrix();
    ShrinkForHoist(d, s);
    d.Translate(0, 0, 0.5f);
    d.Rotate(-90, 1, 0, 0);
    DrawDischarge(d, 0.51f, 1, 0.51f, 50, jitter);
    d.PopMatrix();
}

void DrawFrontPlate(ModelDrawing& d, const director::Scene& s) {
    d.PushMatrix();
    d.Material(s.headColour);
    d.LineWidth(0.5f);
    d.Enable(GL_BLEND);
    d.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    d.Rotate(-54, 0, 0, 1);
    d.Translate(0, 0, 0.025f);
    LineLoop(d, {{0.025f, 0.24f, 0}, {-0.07f, 0.24f, 0}, {-0.07f, 0.24f, 0.35f}, {0.025f, 0.24f, 0.35f}});
    d.Rotate(108, 0, 0, 1);
    const Vertex shortPanel[4] = {{-0.025f, 0.24f, 0}, {0.07f, 0.24f, 0}, {0.07f, 0.24f, 0.1f}, {-0.025f, 0.24f, 0.1f}};
    LineLoop(d, shortPanel);
    d.Translate(0, 0, 0.125f);
    LineLoop(d, shortPanel);
    d.Rotate(-72, 0, 0, 1);
    LineLoop(d, {{-0.01f, 0.24f, 0.011f}, {0.06f, 0.24f, 0.011f}, {0.06f, 0.24f, 0.16f}, {-0.01f, 0.24f, 0.16f}});
    d.Rotate(-108, 0, 0, 1);
    LineLoop(d, {{-0.01f, 0.24f, 0}, {0.06f, 0.24f, 0}, {0.06f, 0.24f, 0.16f}, {-0.01f, 0.24f, 0.16f}});

    d.Disable(GL_BLEND);
    d.Rotate(-72, 0, 0, 1);
    d.Material(kMaterialSilver);
    Polygon<4>(d, {{-0.02f, 0.24f, -0.1f}, {0.06f, 0.24f, -0.1f}, {0.06f, 0.24f, 0.1f}, {-0.02f, 0.24f, 0.1f}});
    d.PopMatrix();
}

void DrawFrontBands(const director::Scene& s, const RobotDrawing& r) {
    ModelDrawing& d = *r.drawing;
    d.PushMatrix();
    d.Material(s.otherColour);
    d.Translate(0, 0.051f, 0);
    d.Shape(RobotShape::kFrontBand);
    d.Translate(0, 0, 0.04f);
    d.Shape(RobotShape::kFrontBand);
    d.Translate(0, 0, 0.04f);
    d.Shape(RobotShape::kFrontBand);
    d.Translate(0, 0.1245f, 0.08f);
    d.Shape(RobotShape::kFrontTube);
    d.PopMatrix();
}

void DrawCentreFootAndSkirt(const director::Scene& s, const RobotDrawing& r) {
    ModelDrawing& d = *r.drawing;
    d.PushMatrix();
    d.Translate(0, 0.05f, 0.525f);
    d.Material(s.bodyColour);
    d.PushMatrix();
    d.Translate(0, 0, -0.25f * s.stance);  // upright, the foot is pulled up into the body
    d.Rotate(20, 1, 0, 0);
    DrawCentreFoot(d);
    d.PopMatrix();
    d.Translate(0, -0.05f, 0);
    d.Rotate(180, 1, 0, 0);
    d.Shape(RobotShape::kSkirt);
    d.Shape(RobotShape::kBottomCap);
    d.PopMatrix();
}

void DrawLegRing(ModelDrawing& d, const director::Scene& s, const director::RobotCounters& c, director::Random& jitter) {
    d.PushMatrix();
    ShrinkForHoist(d, s);
    d.Rotate(90, 0, 0, 1);
    d.Translate(0, 0.175f, 0);
    d.Translate(0, -0.45f * c.stunPhase, 0.05f);  // runs down the leg once per stun cycle
    DrawDischarge(d, 0.25f, 1, 0.125f, 10, jitter);
    d.PopMatrix();
}

void DrawShoulderRing(ModelDrawing& d, const director::Scene& s, const director::RobotCounters& c, float turns,
                      director::Random& jitter) {
    d.PushMatrix();
    ShrinkForHoist(d, s);
    d.Rotate(90, 0, 0, 1);
    d.Translate(0, -0.025f, -0.049f);
    d.Rotate(turns * 360.0f * c.stunPhase, 0, 0, 1);
    DrawDischarge(d, 0.25f, 1, 0.125f, 10, jitter);
    d.PopMatrix();
}

void DrawStripe(ModelDrawing& d) {
    d.PushMatrix();
    d.Rotate(180, 0, 1, 0);
    Polygon<4>(d, {{0, -0.02f, 0.2f}, {0, 0.02f, 0.2f}, {0, 0.02f, -0.2f}, {0, -0.02f, -0.2f}});
    d.PopMatrix();
}

// side +1 is the leg on the robot's +x side, -1 its mirror image.
void DrawLeg(const director::Scene& s, const director::RobotCounters& c, int side, const RobotDrawing& r,
             director::Random& jitter) {
    ModelDrawing& d = *r.drawing;
    const float x = static_cast<float>(side);
    d.PushMatrix();
    d.Material(s.bodyColour);
    d.Translate(0.275f * x, 0, 0.1f);
    d.Rotate((1.0f - s.stance) * 35.0f, 1, 0, 0);  // legs swing forward as the body leans back
    d.Rotate(-20.0f * s.pictureTilt, 1, 0, 0);

    d.PushMatrix();
    d.Rotate(-90, 0, 1, 0);
    if (side > 0) d.Rotate(180, 1, 0, 0);
    d.Translate(0.2f, 0, -0.04f);
    {
        const CulledBackFaces closed(d, 0.26f, Whole(s));  // its far corner: 0.254 away
        DrawBoxFromBase(d, 0.45f, 0.15f, 0.09f);
    }
    if (s.stunned) DrawLegRing(d, s, c, jitter);
    d.Material(s.bodyColour);
    d.PushMatrix();
    d.Translate(0.2f, 0, 0.04f);
    d.Rotate((1.0f - s.stance) * -15.0f * x, 0, 0, 1);  // the ankle keeps the foot flat
    DrawSideFoot(d);
    d.PopMatrix();
    d.PopMatrix();

    d.PushMatrix();
    d.Rotate(90, 0, 1, 0);
    d.Translate(0, 0, -0.05f);
    d.Shape(RobotShape::kShoulder);
    if (side > 0) {
        d.Translate(0, 0, 0.101f);
    } else {
        d.Rotate(180, 1, 0, 0);
        d.Translate(0, 0, 0.001f);
    }
    d.Shape(RobotShape::kShoulderCap);
    if (s.stunned) DrawShoulderRing(d, s, c, -x, jitter);
    d.PopMatrix();

    d.Translate(0.0515f * x, 0, 0.2f);
    d.Material(s.otherColour);
    DrawStripe(d);

    d.Rotate(90, 0, 1, 0);
    d.Translate(0.2f, 0, 0.001f * x);
    if (side < 0) d.Rotate(180, 0, 1, 0);
    d.Shape(RobotShape::kBoss);
    d.PopMatrix();
}

void DrawDomeRings(ModelDrawing& d, const director::Scene& s, const director::RobotCounters& c, director::Random& jitter) {
    const float spin = static_cast<float>(c.stunSpin);
    d.PushMatrix();
    ShrinkForHoist(d, s);
    d.Rotate(-90, 1, 0, 0);
    d.Rotate(spin, 0, 1, 0);
    d.PushMatrix();
    d.Translate(0, -0.075f, 0);
    DrawDischarge(d, 0.51f, 1, 0.51f, 10, jitter);  // circling the neck band
    d.PopMatrix();
    d.Rotate(spin, 1, 0, 0);
    DrawDischarge(d, 0.5f, 1, 0.5f, 10, jitter);  // tumbling around the dome
    d.PopMatrix();
}

void DrawNeckPanels(const director::Scene& s, const RobotDrawing& r) {
    ModelDrawing& d = *r.drawing;
    d.PushMatrix();
    d.Material(s.otherColour);
    d.Rotate(18, 0, 0, 1);
    for (int i = 0; i < 8; ++i) {  // at 54, 90, ..., 306 degrees
        d.Rotate(36, 0, 0, 1);
        d.PushMatrix();
        d.Translate(0, 0.24f, 0);
        Polygon<4>(d, {{-0.06f, 0, 0.05f}, {-0.06f, 0, 0}, {0.06f, 0, 0}, {0.06f, 0, 0.05f}});
        d.PopMatrix();
    }
    d.PushMatrix();  // narrow panel at 342 degrees
    d.Rotate(36, 0, 0, 1);
    d.Translate(0, 0.24f, 0);
    Polygon<4>(d, {{-0.08f, 0, 0.05f}, {-0.08f, 0, 0}, {-0.02f, 0, 0}, {-0.02f, 0, 0.05f}});
    d.PopMatrix();
    d.PushMatrix();  // split panel at 18 degrees
    d.Rotate(72, 0, 0, 1);
    d.Translate(0, 0.24f, 0);
    Polygon<4>(d, {{-0.07f, 0, 0.05f}, {-0.07f, 0, 0.03f}, {-0.02f, 0, 0.03f}, {-0.02f, 0, 0.05f}});
    Polygon<4>(d, {{-0.07f, 0, 0.02f}, {-0.07f, 0, 0}, {-0.02f, 0, 0}, {-0.02f, 0, 0.02f}});
    Polygon<4>(d, {{0, 0, 0.05f}, {0, 0, 0}, {0.06f, 0, 0}, {0.06f, 0, 0.05f}});
    d.PopMatrix();
    d.Translate(0, 0, -0.2375f);
    d.Shape(RobotShape::kTopBand);  // band hugging the dome near its top
    d.PopMatrix();
}

void DrawEye(const director::Scene& s, const RobotDrawing& r) {
    ModelDrawing& d = *r.drawing;
    d.PushMatrix();
    d.Rotate(-20, 1, 0, 0);  // 20 degrees up the front of the dome
    d.Translate(0, 0.24f, 0);
    d.Material(s.otherColour);
    d.PushMatrix();
    d.Rotate(90, 1, 0, 0);
    {
        const CulledBackFaces closed(d, 0.09f, Whole(s));  // its corners: 0.088 away
        DrawBox(d, 0.12f, 0.12f, 0.03f);
    }
    d.PopMatrix();
    d.Translate(0, 0.016f, 0);
    d.Rotate(-90, 1, 0, 0);
    d.Material(kMaterialBlack);
    d.Shape(RobotShape::kLens);
    d.PopMatrix();
}

void DrawProjection(const director::Scene& s, const director::RobotCounters& c, const RobotDrawing& r) {
    ModelDrawing& d = *r.drawing;
    if (r.projector == nullptr) return;
    // The beam and what it lands on are apart from the robot, each with a
    // rectangle of its own: the empty corners between them are not cleared.
    d.EndFigure();
    switch (s.PictureStyle) {
        case director::kWavingSheetStyle:
            r.projector->DrawBeamPicture(s, r.picture, static_cast<float>(c.beamSweep), static_cast<float>(c.beamSwing),
                                         d, *r.jitter);
            break;
        case director::kOutlineStyle:
            r.projector->DrawOutlineProjection(s, r.picture, d, *r.jitter);
            break;
        case director::kScanStyle:
            r.projector->DrawScanProjection(s, r.picture, d, *r.jitter);
            break;
        default:
            break;
    }
}

void DrawLampAndNozzles(const director::Scene& s, const director::RobotCounters& c, const RobotDrawing& r) {
    ModelDrawing& d = *r.drawing;
    d.PushMatrix();

    d.PushMatrix();  // red lamp on the front of the neck band
    d.Rotate(90, 1, 0, 0);
    d.Rotate(-5, 0, 1, 0);
    d.Translate(0, 0.025f, -0.25f);
    d.Material(kMaterialRed);
    d.Rotate(180, 1, 0, 0);
    d.Shape(RobotShape::kLamp);
    d.PopMatrix();

    // From here local +y points up the dome and local +z forward.
    d.Rotate(-90, 1, 0, 0);
    d.Material(s.headColour);

    d.PushMatrix();  // rear nozzle
    d.Rotate(180, 0, 1, 0);
    d.Translate(0, -0.015f, 0.24f);
    d.Shape(RobotShape::kNozzle);
    d.PopMatrix();

    d.PushMatrix();  // upper nozzle
    d.Rotate(144, 0, 1, 0);
    d.Rotate(-65, 1, 0, 0);
    d.Translate(0, 0, 0.24f);
    d.Shape(RobotShape::kNozzle);
    d.PopMatrix();

    // Projecting nozzle: aims 20 degrees up when upright, tips down as the
    // body tilts back for a picture (a positive angle tips it down).
    d.Rotate(20, 0, 1, 0);
    d.Translate(0, -0.015f, 0.24f);
    d.Rotate(-20.0f * (s.stance - s.pictureTilt) + 10.0f * s.pictureTilt, 1, 0, 0);
    d.Shape(RobotShape::kNozzle);

    if (s.sceneState == director::kShowPicture || s.sceneState == director::kFadeOut) DrawProjection(s, c, r);
    d.PopMatrix();
}

void DrawDome(const director::Scene& s, const director::RobotCounters& c, const RobotDrawing& r) {
    ModelDrawing& d = *r.drawing;
    d.PushMatrix();
    d.Material(s.headColour);
    d.Translate(0, 0, -0.067f);
    d.ClipPlane(GL_CLIP_PLANE1, kDomePlane);
    d.Enable(GL_CLIP_PLANE1);
    d.Rotate(s.headTurn, 0, 0, 1);  // carries everything on the dome
    d.Shape(RobotShape::kDome);
    d.Disable(GL_CLIP_PLANE1);
    d.Shape(RobotShape::kNeckBand);  // neck band
    if (s.stunned) DrawDomeRings(d, s, c, *r.jitter);
    DrawNeckPanels(s, r);
    DrawEye(s, r);
    DrawLampAndNozzles(s, c, r);
    d.PopMatrix();
}

}  // namespace

void PlaceRobot(ModelDrawing& d, const director::Scene& s, int robotHalf) {
    d.Translate(0, s.lift, -3);
    d.Rotate(s.heading, 0, 1, 0);
    d.Translate(0, 0, s.walkOffset);

    if (s.duelFacing != 2) {
        // Tips forward over the front about a pivot 0.5 below and 0.15 in
        // front of the body origin; the stance correction fades as it falls.
        const float upright = 1.0f - s.topple;
        d.Translate(0, 0.021f * s.stance * upright, -0.09f * s.stance * upright);
        d.Translate(0, -0.5f, 0.15f);
        d.Rotate(90.0f * s.topple, 1, 0, 0);
        d.Translate(0, 0.5f, -0.15f);
    } else if (robotHalf == 0) {
        // Each half falls sideways about its own foot and flies apart
        // tumbling; this one turns before it moves.
        d.Translate(0, 2.0f * s.splitApart, 5.0f * s.splitApart);
        d.Rotate(-360.0f * s.splitApart, 1, 1, 1);
        d.Translate(0, 0.021f * s.stance, -0.09f * s.stance);
        d.Translate(-0.275f, -0.575f, 0);
        d.Rotate(90.0f * s.topple, 0, 0, 1);
        d.Translate(0.275f, 0.575f, 0);
    } else {
        d.Rotate(360.0f * s.splitApart, 1, 1, 1);
        d.Translate(0, 2.0f * s.splitApart, 5.0f * s.splitApart);
        d.Translate(0, 0.021f * s.stance, -0.09f * s.stance);
        d.Translate(0.275f, -0.575f, 0);
        d.Rotate(-90.0f * s.topple, 0, 0, 1);
        d.Translate(-0.275f, 0.575f, 0);
    }

    // Leaning back 20 degrees on three feet at stance 0, upright at 1.
    d.Rotate(70.0f + 20.0f * s.stance + 20.0f * s.pictureTilt, 1, 0, 0);
}

void DrawRobot(const director::Scene& s, int robotHalf, const RobotDrawing& r) {
    ModelDrawing& d = *r.drawing;
    const director::RobotCounters& c = s.robotDraw[robotHalf != 0 ? 1 : 0];
    const bool blendWas = d.IsEnabled(GL_BLEND);
    const bool halfPlaneWas = d.IsEnabled(GL_CLIP_PLANE0);
    const bool domePlaneWas = d.IsEnabled(GL_CLIP_PLANE1);

    d.PushMatrix();
    d.PushMatrix();
    PlaceRobot(d, s, robotHalf);

    if (s.sceneState == director::kRobotCut) {
        d.ClipPlane(GL_CLIP_PLANE0, robotHalf == 1 ? kPlusXHalf : kMinusXHalf);
        d.Enable(GL_CLIP_PLANE0);
    }

    d.Material(s.bodyColour);
    d.Shape(RobotShape::kBody);
    if (s.stunned) DrawBodyRing(d, s, *r.jitter);

    DrawFrontPlate(d, s);
    DrawFrontBands(s, r);
    DrawCentreFootAndSkirt(s, r);
    DrawLeg(s, c, +1, r, *r.jitter);
    DrawLeg(s, c, -1, r, *r.jitter);
    DrawDome(s, c, r);

    if (s.sceneState == director::kRobotCut) d.Disable(GL_CLIP_PLANE0);
    d.PopMatrix();
    d.PopMatrix();

    if (halfPlaneWas) d.Enable(GL_CLIP_PLANE0);
    if (domePlaneWas) d.Enable(GL_CLIP_PLANE1);
    if (blendWas) d.Enable(GL_BLEND);
}

}  // namespace models
