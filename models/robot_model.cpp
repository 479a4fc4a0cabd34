/*
 * Draws the robot part by part from the scene record. DrawRobot places the whole figure, and each
 * part then works in the body's frame, where at full stance local +z runs down the body and +y
 * points to the front, inside its own push and pop of the matrix. Quadrics come through Shape,
 * hand-made panels through Polygon and LineLoop. Counters for the beam and the stun rings are read
 * from the scene and not advanced here. A cut robot takes two calls, half 0 then half 1, each
 * clipped to its own side.
 */
#include "models/robot_model.h"

#include <GL/gl.h>

#include "models/discharge.h"
#include "models/material_numbers.h"
#include "models/materials.h"
#include "models/primitives.h"

namespace models {

namespace {

const GLdouble kDomePlane[4] = {0, 0, -1, 0};     // keeps the dome's upper half
const GLdouble kPlusXHalf[4] = {1, 0, 0, 0};      // second call: the +x half
const GLdouble kMinusXHalf[4] = {-1, 0, 0, 0};    // first call: the -x half

// A quadric of the robot: from its display list when the caller compiled
// them, else drawn on the spot.
void Shape(const RobotDrawing& d, RobotShape shape) {
    if (d.geometry != nullptr && d.geometry->Built()) {
        d.geometry->Draw(shape);
    } else {
        DrawRobotShape(shape, d.mainQuadric);
    }
}

struct Vertex {
    float x, y, z;
};

template <int N>
void Polygon(const Vertex (&vertices)[N]) {
    // No normal is sent, so the panel is lit with the one the last quadric left; changing the
    // drawing order can change its shading.
    glBegin(GL_POLYGON);
    for (const Vertex& v : vertices) glVertex3f(v.x, v.y, v.z);
    glEnd();
}

void LineLoop(const Vertex (&vertices)[4]) {
    glBegin(GL_LINE_LOOP);
    for (const Vertex& v : vertices) glVertex3f(v.x, v.y, v.z);
    glEnd();
}

// What every stun ring shares: it shrinks to nothing as the robot is hoisted.
void ShrinkForHoist(const director::Scene& scene) {
    // Called before a ring's own offsets, so these shrink too and the ring closes in on the origin
    // of the part's frame: half size at hoistDrop 0.5, a point at 1.
    const float s = 1.0f - scene.hoistDrop;
    glScalef(s, s, s);
}

// GL applies the transform written last to the vertices first, so read each branch from the bottom
// up: stand the body up, topple it, then move it into the scene.
void PlaceRobot(const director::Scene& s, int robotHalf) {
    glTranslatef(0, s.lift, -3);
    glRotatef(s.heading, 0, 1, 0);
    glTranslatef(0, 0, s.walkOffset);

    if (s.duelFacing != 2) {
        // Tips forward over the front about a pivot 0.5 below and 0.15 in
        // front of the body origin; the stance correction fades as it falls.
        const float upright = 1.0f - s.topple;
        // At stance 1 and topple 0.5 this shifts the body 0.0105 up and 0.045 back.
        glTranslatef(0, 0.021f * s.stance * upright, -0.09f * s.stance * upright);
        glTranslatef(0, -0.5f, 0.15f);
        glRotatef(90.0f * s.topple, 1, 0, 0);
        glTranslatef(0, 0.5f, -0.15f);
    } else if (robotHalf == 0) {
        // Each half falls sideways about its own foot and flies apart
        // tumbling; this one turns before it moves.
        glTranslatef(0, 2.0f * s.splitApart, 5.0f * s.splitApart);
        glRotatef(-360.0f * s.splitApart, 1, 1, 1);
        glTranslatef(0, 0.021f * s.stance, -0.09f * s.stance);
        // The pivot is at the x of this half's leg, and a positive turn about z tips the top
        // towards -x, away from the other half.
        glTranslatef(-0.275f, -0.575f, 0);
        glRotatef(90.0f * s.topple, 0, 0, 1);
        glTranslatef(0.275f, 0.575f, 0);
    } else {
        // Written before the move, the turn swings the offset as well, so this half flies on a
        // curve. At splitApart 0.5 the offset (0, 1, 2.5) ends near (2.33, 1.33, -0.17); at 1 the
        // turn is complete and the offset is (0, 2, 5) again.
        glRotatef(360.0f * s.splitApart, 1, 1, 1);
        glTranslatef(0, 2.0f * s.splitApart, 5.0f * s.splitApart);
        glTranslatef(0, 0.021f * s.stance, -0.09f * s.stance);
        glTranslatef(0.275f, -0.575f, 0);
        glRotatef(-90.0f * s.topple, 0, 0, 1);
        glTranslatef(-0.275f, 0.575f, 0);
    }

    // Leaning back 20 degrees on three feet at stance 0, upright at 1.
    glRotatef(70.0f + 20.0f * s.stance + 20.0f * s.pictureTilt, 1, 0, 0);
}

void DrawBodyRing(const director::Scene& s, director::Random& jitter) {
    glPushMatrix();
    ShrinkForHoist(s);
    glTranslatef(0, 0, 0.5f);
    glRotatef(-90, 1, 0, 0);
    DrawDischarge(0.51f, 1, 0.51f, 50, jitter);
    glPopMatrix();
}

void DrawFrontPlate(const director::Scene& s) {
    glPushMatrix();
    Material(s.headColour);
    glLineWidth(0.5f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    // Turns add up from here: the panels stand at -54, 54, 54, -18, -126 and -198 degrees, the
    // middles of flat sides of the ten-sided body. Those middles lie 0.25 * cos 18, about 0.238,
    // from the axis, so panels at 0.24 just clear the surface.
    glRotatef(-54, 0, 0, 1);
    glTranslatef(0, 0, 0.025f);
    LineLoop({{0.025f, 0.24f, 0}, {-0.07f, 0.24f, 0}, {-0.07f, 0.24f, 0.35f}, {0.025f, 0.24f, 0.35f}});
    glRotatef(108, 0, 0, 1);
    const Vertex shortPanel[4] = {{-0.025f, 0.24f, 0}, {0.07f, 0.24f, 0}, {0.07f, 0.24f, 0.1f}, {-0.025f, 0.24f, 0.1f}};
    LineLoop(shortPanel);
    // This shift adds to the 0.025 above, so the later panels count their z from 0.15.
    glTranslatef(0, 0, 0.125f);
    LineLoop(shortPanel);
    glRotatef(-72, 0, 0, 1);
    LineLoop({{-0.01f, 0.24f, 0.011f}, {0.06f, 0.24f, 0.011f}, {0.06f, 0.24f, 0.16f}, {-0.01f, 0.24f, 0.16f}});
    glRotatef(-108, 0, 0, 1);
    LineLoop({{-0.01f, 0.24f, 0}, {0.06f, 0.24f, 0}, {0.06f, 0.24f, 0.16f}, {-0.01f, 0.24f, 0.16f}});

    // Switched off whatever the caller had, so that the silver plate is opaque; DrawRobot turns it
    // on again at the end if it was on.
    glDisable(GL_BLEND);
    glRotatef(-72, 0, 0, 1);
    Material(kMaterialSilver);
    Polygon<4>({{-0.02f, 0.24f, -0.1f}, {0.06f, 0.24f, -0.1f}, {0.06f, 0.24f, 0.1f}, {-0.02f, 0.24f, 0.1f}});
    glPopMatrix();
}

void DrawFrontBands(const director::Scene& s, const RobotDrawing& d) {
    glPushMatrix();
    Material(s.otherColour);
    // Pushed forward by 0.051, a band of radius 0.2 reaches y 0.251, so only a sliver shows in
    // front of the body's 0.25 and the rest stays inside it.
    glTranslatef(0, 0.051f, 0);
    Shape(d, RobotShape::kFrontBand);
    glTranslatef(0, 0, 0.04f);
    Shape(d, RobotShape::kFrontBand);
    glTranslatef(0, 0, 0.04f);
    Shape(d, RobotShape::kFrontBand);
    // The shifts add up to y 0.1755, so the tube of radius 0.075 also just breaks the surface, at
    // 0.2505.
    glTranslatef(0, 0.1245f, 0.08f);
    Shape(d, RobotShape::kFrontTube);
    glPopMatrix();
}

void DrawCentreFootAndSkirt(const director::Scene& s, const RobotDrawing& d) {
    glPushMatrix();
    glTranslatef(0, 0.05f, 0.525f);
    Material(s.bodyColour);
    glPushMatrix();
    glTranslatef(0, 0, -0.25f * s.stance);  // upright, the foot is pulled up into the body
    glRotatef(20, 1, 0, 0);
    DrawCentreFoot();
    glPopMatrix();
    glTranslatef(0, -0.05f, 0);
    // The half turn makes the skirt run back up the body: radius 0.2 at z 0.525, widening to 0.25
    // at 0.475, which overlaps the body's end at 0.5.
    glRotatef(180, 1, 0, 0);
    Shape(d, RobotShape::kSkirt);
    Shape(d, RobotShape::kBottomCap);
    glPopMatrix();
}

void DrawLegRing(const director::Scene& s, const director::RobotCounters& c, director::Random& jitter) {
    glPushMatrix();
    ShrinkForHoist(s);
    glRotatef(90, 0, 0, 1);
    glTranslatef(0, 0.175f, 0);
    glTranslatef(0, -0.45f * c.stunPhase, 0.05f);  // runs down the leg once per stun cycle
    DrawDischarge(0.25f, 1, 0.125f, 10, jitter);
    glPopMatrix();
}

void DrawShoulderRing(const director::Scene& s, const director::RobotCounters& c, float turns,
                      director::Random& jitter) {
    glPushMatrix();
    ShrinkForHoist(s);
    glRotatef(90, 0, 0, 1);
    glTranslatef(0, -0.025f, -0.049f);
    glRotatef(turns * 360.0f * c.stunPhase, 0, 0, 1);
    DrawDischarge(0.25f, 1, 0.125f, 10, jitter);
    glPopMatrix();
}

void DrawStripe() {
    glPushMatrix();
    // The stripe keeps its place under this half turn; only its winding and the direction of the
    // inherited normal change.
    glRotatef(180, 0, 1, 0);
    Polygon<4>({{0, -0.02f, 0.2f}, {0, 0.02f, 0.2f}, {0, 0.02f, -0.2f}, {0, -0.02f, -0.2f}});
    glPopMatrix();
}

// side +1 is the leg on the robot's +x side, -1 its mirror image.
void DrawLeg(const director::Scene& s, const director::RobotCounters& c, int side, const RobotDrawing& d,
             director::Random& jitter) {
    const float x = static_cast<float>(side);
    glPushMatrix();
    Material(s.bodyColour);
    glTranslatef(0.275f * x, 0, 0.1f);
    glRotatef((1.0f - s.stance) * 35.0f, 1, 0, 0);  // legs swing forward as the body leans back
    // Takes back the tilt PlaceRobot gave the body, so the legs keep their angle while the body
    // tips for a picture.
    glRotatef(-20.0f * s.pictureTilt, 1, 0, 0);

    glPushMatrix();
    // After these turns local +x runs down the leg and +z points away from the body on both sides,
    // so one set of numbers serves both legs.
    glRotatef(-90, 0, 1, 0);
    if (side > 0) glRotatef(180, 1, 0, 0);
    glTranslatef(0.2f, 0, -0.04f);
    DrawBoxFromBase(0.45f, 0.15f, 0.09f);
    if (s.stunned) DrawLegRing(s, c, jitter);
    Material(s.bodyColour);
    glPushMatrix();
    glTranslatef(0.2f, 0, 0.04f);
    // At stance 0 the body's 70 degrees, the leg's 35 and this -15 make 90, the same as upright.
    // The factor x is needed because local z points to opposite sides on the two legs.
    glRotatef((1.0f - s.stance) * -15.0f * x, 0, 0, 1);  // the ankle keeps the foot flat
    DrawSideFoot();
    glPopMatrix();
    glPopMatrix();

    glPushMatrix();
    glRotatef(90, 0, 1, 0);
    glTranslatef(0, 0, -0.05f);
    Shape(d, RobotShape::kShoulder);
    // The cylinder is open, so a disk covers its outer end 0.001 beyond it, at x 0.051 or -0.051
    // from the leg's axis; the half turn makes the -x disk face outwards.
    if (side > 0) {
        glTranslatef(0, 0, 0.101f);
    } else {
        glRotatef(180, 1, 0, 0);
        glTranslatef(0, 0, 0.001f);
    }
    Shape(d, RobotShape::kShoulderCap);
    // The sign makes up for the half turn of the -x side, so both rings circle the same way about
    // the robot's x axis, one turn as stunPhase goes from 0 to 1.
    if (s.stunned) DrawShoulderRing(s, c, -x, jitter);
    glPopMatrix();

    // The leg's outer face is at 0.05, so the stripe at 0.0515 does not share its plane.
    glTranslatef(0.0515f * x, 0, 0.2f);
    Material(s.otherColour);
    DrawStripe();

    glRotatef(90, 0, 1, 0);
    // Local +x now points up the leg, so this 0.2 undoes the 0.2 above and centres the boss on the
    // shoulder.
    glTranslatef(0.2f, 0, 0.001f * x);
    if (side < 0) glRotatef(180, 0, 1, 0);
    Shape(d, RobotShape::kBoss);
    glPopMatrix();
}

void DrawDomeRings(const director::Scene& s, const director::RobotCounters& c, director::Random& jitter) {
    const float spin = static_cast<float>(c.stunSpin);
    glPushMatrix();
    ShrinkForHoist(s);
    glRotatef(-90, 1, 0, 0);
    glRotatef(spin, 0, 1, 0);
    glPushMatrix();
    glTranslatef(0, -0.075f, 0);
    DrawDischarge(0.51f, 1, 0.51f, 10, jitter);  // circling the neck band
    glPopMatrix();
    // Comes on top of the spin already applied, so this ring turns about two axes at once.
    glRotatef(spin, 1, 0, 0);
    DrawDischarge(0.5f, 1, 0.5f, 10, jitter);  // tumbling around the dome
    glPopMatrix();
}

void DrawNeckPanels(const director::Scene& s, const RobotDrawing& d) {
    glPushMatrix();
    Material(s.otherColour);
    glRotatef(18, 0, 0, 1);
    for (int i = 0; i < 8; ++i) {  // at 54, 90, ..., 306 degrees
        glRotatef(36, 0, 0, 1);
        glPushMatrix();
        glTranslatef(0, 0.24f, 0);
        Polygon<4>({{-0.06f, 0, 0.05f}, {-0.06f, 0, 0}, {0.06f, 0, 0}, {0.06f, 0, 0.05f}});
        glPopMatrix();
    }
    glPushMatrix();  // narrow panel at 342 degrees
    glRotatef(36, 0, 0, 1);
    glTranslatef(0, 0.24f, 0);
    Polygon<4>({{-0.08f, 0, 0.05f}, {-0.08f, 0, 0}, {-0.02f, 0, 0}, {-0.02f, 0, 0.05f}});
    glPopMatrix();
    glPushMatrix();  // split panel at 18 degrees
    // The loop ends at 306 degrees, and 306 + 72 is 378, that is 18.
    glRotatef(72, 0, 0, 1);
    glTranslatef(0, 0.24f, 0);
    Polygon<4>({{-0.07f, 0, 0.05f}, {-0.07f, 0, 0.03f}, {-0.02f, 0, 0.03f}, {-0.02f, 0, 0.05f}});
    Polygon<4>({{-0.07f, 0, 0.02f}, {-0.07f, 0, 0}, {-0.02f, 0, 0}, {-0.02f, 0, 0.02f}});
    Polygon<4>({{0, 0, 0.05f}, {0, 0, 0}, {0.06f, 0, 0}, {0.06f, 0, 0.05f}});
    glPopMatrix();
    // A sphere of radius 0.25 is about 0.078 wide in radius at this height and 0.132 at the band's
    // lower edge, close to the band's own 0.0775 and 0.1275.
    glTranslatef(0, 0, -0.2375f);
    Shape(d, RobotShape::kTopBand);  // band hugging the dome near its top
    glPopMatrix();
}

void DrawEye(const director::Scene& s, const RobotDrawing& d) {
    glPushMatrix();
    glRotatef(-20, 1, 0, 0);  // 20 degrees up the front of the dome
    glTranslatef(0, 0.24f, 0);
    Material(s.otherColour);
    glPushMatrix();
    glRotatef(90, 1, 0, 0);
    DrawBox(0.12f, 0.12f, 0.03f);
    glPopMatrix();
    // The housing is 0.03 deep, so its front is 0.015 out and the lens sits 0.001 before it.
    glTranslatef(0, 0.016f, 0);
    glRotatef(-90, 1, 0, 0);
    Material(kMaterialBlack);
    Shape(d, RobotShape::kLens);
    glPopMatrix();
}

void DrawProjection(const director::Scene& s, const director::RobotCounters& c, const RobotDrawing& d) {
    // Without a projector the robot is still drawn whole, only with no beam.
    if (d.projector == nullptr) return;
    switch (s.PictureStyle) {
        case director::kWavingSheetStyle:
            d.projector->DrawBeamPicture(s, d.picture, static_cast<float>(c.beamSweep), static_cast<float>(c.beamSwing),
                                         d.mainQuadric, *d.jitter);
            break;
        case director::kOutlineStyle:
            d.projector->DrawOutlineProjection(s, d.picture, d.mainQuadric, *d.jitter);
            break;
        case director::kScanStyle:
            d.projector->DrawScanProjection(s, d.picture, d.mainQuadric, *d.jitter);
            break;
        default:
            break;
    }
}

void DrawLampAndNozzles(const director::Scene& s, const director::RobotCounters& c, const RobotDrawing& d) {
    glPushMatrix();

    glPushMatrix();  // red lamp on the front of the neck band
    glRotatef(90, 1, 0, 0);
    glRotatef(-5, 0, 1, 0);
    glTranslatef(0, 0.025f, -0.25f);
    Material(kMaterialRed);
    glRotatef(180, 1, 0, 0);
    Shape(d, RobotShape::kLamp);
    glPopMatrix();

    // From here local +y points up the dome and local +z forward.
    glRotatef(-90, 1, 0, 0);
    Material(s.headColour);

    glPushMatrix();  // rear nozzle
    glRotatef(180, 0, 1, 0);
    glTranslatef(0, -0.015f, 0.24f);
    Shape(d, RobotShape::kNozzle);
    glPopMatrix();

    glPushMatrix();  // upper nozzle
    glRotatef(144, 0, 1, 0);
    glRotatef(-65, 1, 0, 0);
    glTranslatef(0, 0, 0.24f);
    Shape(d, RobotShape::kNozzle);
    glPopMatrix();

    // Projecting nozzle: aims 20 degrees up when upright, tips down as the
    // body tilts back for a picture (a positive angle tips it down).
    glRotatef(20, 0, 1, 0);
    glTranslatef(0, -0.015f, 0.24f);
    // Comes to -20 * stance + 30 * pictureTilt: -20 degrees when upright, 10 with both at 1.
    glRotatef(-20.0f * (s.stance - s.pictureTilt) + 10.0f * s.pictureTilt, 1, 0, 0);
    Shape(d, RobotShape::kNozzle);

    // Must stay before the pop: the projection starts in the nozzle's frame and so follows the
    // head's turn and the aim.
    if (s.sceneState == director::kShowPicture || s.sceneState == director::kFadeOut) DrawProjection(s, c, d);
    glPopMatrix();
}

void DrawDome(const director::Scene& s, const director::RobotCounters& c, const RobotDrawing& d) {
    glPushMatrix();
    Material(s.headColour);
    // Lifts the dome by the height of the neck band, so the band ends on the body's top at z 0.
    glTranslatef(0, 0, -0.067f);
    glClipPlane(GL_CLIP_PLANE1, kDomePlane);
    glEnable(GL_CLIP_PLANE1);
    glRotatef(s.headTurn, 0, 0, 1);  // carries everything on the dome
    Shape(d, RobotShape::kDome);
    // Off before the neck band, which lies wholly on the side this plane cuts away.
    glDisable(GL_CLIP_PLANE1);
    Shape(d, RobotShape::kNeckBand);  // neck band
    if (s.stunned) DrawDomeRings(s, c, *d.jitter);
    DrawNeckPanels(s, d);
    DrawEye(s, d);
    DrawLampAndNozzles(s, c, d);
    glPopMatrix();
}

}  // namespace

void DrawRobot(const director::Scene& s, int robotHalf, const RobotDrawing& d) {
    // robotHalf must be 0 or 1, since the tests here and below treat other values differently.
    const director::RobotCounters& c = s.robotDraw[robotHalf != 0 ? 1 : 0];
    const GLboolean blendWas = glIsEnabled(GL_BLEND);
    const GLboolean halfPlaneWas = glIsEnabled(GL_CLIP_PLANE0);
    const GLboolean domePlaneWas = glIsEnabled(GL_CLIP_PLANE1);

    glPushMatrix();
    glPushMatrix();
    PlaceRobot(s, robotHalf);

    if (s.sceneState == director::kRobotCut) {
        // GL fixes the plane with the matrix current at this call, so it comes after PlaceRobot
        // and the cut follows the falling half.
        glClipPlane(GL_CLIP_PLANE0, robotHalf == 1 ? kPlusXHalf : kMinusXHalf);
        glEnable(GL_CLIP_PLANE0);
    }

    Material(s.bodyColour);
    Shape(d, RobotShape::kBody);
    if (s.stunned) DrawBodyRing(s, *d.jitter);

    DrawFrontPlate(s);
    DrawFrontBands(s, d);
    DrawCentreFootAndSkirt(s, d);
    // The jitter pointer is dereferenced on every call, stunned or not, so it must not be null.
    DrawLeg(s, c, +1, d, *d.jitter);
    DrawLeg(s, c, -1, d, *d.jitter);
    DrawDome(s, c, d);

    if (s.sceneState == director::kRobotCut) glDisable(GL_CLIP_PLANE0);
    glPopMatrix();
    glPopMatrix();

    // Only the switches are put back; the plane equations, line width and blend function stay as
    // the drawing left them.
    if (halfPlaneWas) glEnable(GL_CLIP_PLANE0);
    if (domePlaneWas) glEnable(GL_CLIP_PLANE1);
    if (blendWas) glEnable(GL_BLEND);
}

}  // namespace models
