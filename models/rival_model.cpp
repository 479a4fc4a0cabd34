#include "models/rival_model.h"

#include <initializer_list>

#include "models/figure_parts.h"
#include "models/material_numbers.h"
#include "models/materials.h"
#include "models/rival_face.h"

namespace models {

namespace {

const GLdouble kBelowNeck[4] = {0, 0, 1, 0};

void DrawHead(const director::Scene& scene, const ProjectedPicture& picture, const FigureShapes& shapes) {
    ModelDrawing& d = shapes.drawing;
    const director::FigureState& r = scene.rival;
    d.PushMatrix();
    d.Rotate(r.aimAngle, 0, 1, 0);
    d.Translate(0, -0.085f, -0.075f);
    d.Scale(1, 2, 1);  // a tall hood
    shapes.Draw(FigureShape::kRivalHood);

    DrawHoodBackAndPoint(shapes, FigureShape::kRivalHoodBack, FigureShape::kRivalHoodPoint);

    d.Translate(0, 0, 0.125f);
    d.Material(kMaterialDeadBlack);
    shapes.Draw(FigureShape::kRivalFaceOpening);
    d.Translate(0, 0.035f, 0.015f);
    d.Scale(1, 0.5f, 1);
    d.Scale(0.3f, 0.3f, 0.3f);
    RivalFace(d, picture, scene.pictureFade);
    d.PopMatrix();
}

// The robe without its top 0.1 next to the neck. Plane 0 is switched off at
// once: the robot's cut halves use it too.
void DrawRobe(const FigureShapes& shapes) {
    ModelDrawing& d = shapes.drawing;
    d.Translate(0, 0, 0.1f);
    d.ClipPlane(GL_CLIP_PLANE0, kBelowNeck);
    d.Enable(GL_CLIP_PLANE0);
    d.Translate(0, 0, -0.1f);
    shapes.Draw(FigureShape::kRivalRobe);
    d.Disable(GL_CLIP_PLANE0);
}

// A blade leaving one end of the hilt. A sheathed blade (length 0, or just
// below 0 after it went in) is not drawn: a cylinder of no height would show
// as a red ring between its two radii at the hilt's open end, and one of
// negative height would turn back into the hilt.
void DrawBlade(float bladeLength, const FigureShapes& shapes) {
    if (!(bladeLength > 0) || shapes.unseen) return;
    shapes.drawing.Quadric({QuadricShape::Kind::kCylinder, 0.0075, 0.005, 0.275f * bladeLength, 8, 2},
                           QuadricObject::kSecond);
}

void DrawSabre(const director::Scene& scene, const FigureShapes& shapes) {
    ModelDrawing& d = shapes.drawing;
    const director::FigureState& r = scene.rival;
    const float roll = static_cast<float>(scene.rivalPoseAngle);
    d.PushMatrix();
    d.Translate(0, 0.035f, 0.135f);
    if (scene.sceneState == director::kRobotCut) {
        d.Rotate(35, 1, 0, 0);
        d.Rotate(roll, 0, 0, 1);
    } else {
        // 35 degrees at rest, -10 with the arm fully raised; one full roll
        // while the blade comes out.
        d.Rotate((1 - r.armRaise) * 45 - 10, 1, 0, 0);
        d.Rotate(roll + 360 * scene.bladeLength, 0, 0, 1);
    }
    d.Rotate(90, 0, 1, 0);  // across the forearm

    d.Material(kMaterialBlack);
    shapes.Draw(FigureShape::kHiltBall);
    d.Translate(0, 0, -0.075f);
    d.Material(kMaterialSilver);
    shapes.Draw(FigureShape::kHilt);

    d.Material(kMaterialRed);
    d.PushMatrix();
    d.Rotate(180, 1, 0, 0);
    DrawBlade(scene.bladeLength, shapes);
    d.PopMatrix();
    d.PushMatrix();
    d.Translate(0, 0, 0.15f);
    DrawBlade(scene.bladeLength, shapes);
    d.PopMatrix();
    d.PopMatrix();
}

// The empty hand on the +x side, raised from the duel's end on.
void DrawFreeArm(const director::FigureState& r, const FigureShapes& shapes) {
    ModelDrawing& d = shapes.drawing;
    d.PushMatrix();
    d.Translate(0.05f, 0, 0.1f);
    d.Rotate(10, 0, 1, 0);
    d.Scale(0.75f, 1, 1);
    d.Translate(0, 0, 0.025f);
    shapes.Draw(FigureShape::kRivalShoulder);
    shapes.Draw(FigureShape::kRivalUpperSleeve);
    d.Translate(0, 0, 0.125f);
    shapes.Draw(FigureShape::kRivalElbow);
    d.Rotate(-5, 1, 0, 0);
    if (r.activeArm == 1) d.Rotate(-80 * r.armRaise, 1, 0, 0);
    shapes.Draw(FigureShape::kRivalLowerSleeve);
    d.Translate(0, 0, 0.125f);
    d.Material(kMaterialDeadBlack);
    shapes.Draw(FigureShape::kRivalSleeveOpening);
    d.PopMatrix();
}

void DrawSabreArm(const director::Scene& scene, const FigureShapes& shapes) {
    ModelDrawing& d = shapes.drawing;
    const director::FigureState& r = scene.rival;
    d.PushMatrix();
    d.Translate(-0.064f, 0, 0.1f);
    d.Rotate(-10, 0, 1, 0);
    d.Scale(0.75f, 1, 1);
    d.Translate(0, 0, 0.025f);
    shapes.Draw(FigureShape::kRivalShoulder);
    shapes.Draw(FigureShape::kRivalShortSleeve);
    d.Translate(0, 0, 0.125f);
    shapes.Draw(FigureShape::kRivalElbow);
    d.Rotate(-5, 1, 0, 0);
    if (r.activeArm == 0) d.Rotate(-75 * r.armRaise, 1, 0, 0);
    shapes.Draw(FigureShape::kRivalLowerSleeve);
    DrawSabre(scene, shapes);
    d.Translate(0, 0, 0.125f);
    d.Material(kMaterialDeadBlack);
    shapes.Draw(FigureShape::kRivalSleeveOpening);
    d.PopMatrix();
}

}  // namespace

void RivalModel(const director::Scene& scene, const ProjectedPicture& picture, ModelDrawing& d) {
    const director::FigureState& r = scene.rival;
    // Until its first episode the rival's record is all zero: every vertex
    // lands on one point and no pixel is covered, yet the rival is drawn in
    // every frame. Its shapes are then not sent (they cost as much as the
    // robot's), and everything else is, so that the materials, the face's
    // colour and the clip plane are left as a full drawing leaves them.
    const FigureShapes shapes{d, r.scale[0] == 0 && r.scale[1] == 0 && r.scale[2] == 0};
    d.PushMatrix();
    d.Translate(0, (r.scale[1] - 1) * 0.5f + 0.1f, -3.25f);
    d.Rotate(r.placeAngle, 0, 1, 0);
    d.Translate(0, 0, r.distance);
    d.Rotate(r.facing, 0, 1, 0);

    d.PushMatrix();
    d.Material(kMaterialDullGrey);
    d.Scale(r.scale[0], r.scale[1], r.scale[2]);
    DrawHead(scene, picture, shapes);

    // From here local +z points down the body and local +y to the front.
    d.Material(kMaterialDullGrey);
    d.Rotate(90, 1, 0, 0);
    DrawRobe(shapes);

    d.PushMatrix();  // a belt and no strap
    d.Material(kMaterialBlack);
    d.Translate(0, 0, 0.25f);
    shapes.Draw(FigureShape::kBelt);
    d.PopMatrix();

    d.Material(kMaterialDullGrey);
    DrawLegs(shapes);
    DrawFreeArm(r, shapes);
    d.Material(kMaterialDullGrey);
    DrawSabreArm(scene, shapes);
    d.PopMatrix();

    d.PopMatrix();
    // The normal the last shape, the sleeve opening's disk, leaves current.
    if (shapes.unseen) d.Normal(0, 0, 1);
}

}  // namespace models
