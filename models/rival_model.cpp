#include "models/rival_model.h"

#include <GL/gl.h>

#include <initializer_list>

#include "models/figure_parts.h"
#include "models/material_numbers.h"
#include "models/materials.h"
#include "models/rival_face.h"

namespace models {

namespace {

const GLdouble kBelowNeck[4] = {0, 0, 1, 0};

void DrawHead(const director::Scene& scene, const ProjectedPicture& picture, const FigureShapes& shapes) {
    const director::FigureState& r = scene.rival;
    glPushMatrix();
    glRotatef(r.aimAngle, 0, 1, 0);
    glTranslatef(0, -0.085f, -0.075f);
    glScalef(1, 2, 1);  // a tall hood
    shapes.Draw(FigureShape::kRivalHood);

    DrawHoodBackAndPoint(shapes, FigureShape::kRivalHoodBack, FigureShape::kRivalHoodPoint);

    glTranslatef(0, 0, 0.125f);
    Material(kMaterialDeadBlack);
    shapes.Draw(FigureShape::kRivalFaceOpening);
    glTranslatef(0, 0.035f, 0.015f);
    glScalef(1, 0.5f, 1);
    glScalef(0.3f, 0.3f, 0.3f);
    RivalFace(picture, scene.pictureFade);
    glPopMatrix();
}

// The robe without its top 0.1 next to the neck. Plane 0 is switched off at
// once: the robot's cut halves use it too.
void DrawRobe(const FigureShapes& shapes) {
    glTranslatef(0, 0, 0.1f);
    glClipPlane(GL_CLIP_PLANE0, kBelowNeck);
    glEnable(GL_CLIP_PLANE0);
    glTranslatef(0, 0, -0.1f);
    shapes.Draw(FigureShape::kRivalRobe);
    glDisable(GL_CLIP_PLANE0);
}

// A blade leaving one end of the hilt. A sheathed blade (length 0, or just
// below 0 after it went in) is not drawn: a cylinder of no height would show
// as a red ring between its two radii at the hilt's open end, and one of
// negative height would turn back into the hilt.
void DrawBlade(float bladeLength, const FigureShapes& shapes) {
    if (!(bladeLength > 0) || shapes.unseen) return;
    gluCylinder(shapes.secondQuadric, 0.0075, 0.005, 0.275f * bladeLength, 8, 2);
}

void DrawSabre(const director::Scene& scene, const FigureShapes& shapes) {
    const director::FigureState& r = scene.rival;
    const float roll = static_cast<float>(scene.rivalPoseAngle);
    glPushMatrix();
    glTranslatef(0, 0.035f, 0.135f);
    if (scene.sceneState == director::kRobotCut) {
        glRotatef(35, 1, 0, 0);
        glRotatef(roll, 0, 0, 1);
    } else {
        // 35 degrees at rest, -10 with the arm fully raised; one full roll
        // while the blade comes out.
        glRotatef((1 - r.armRaise) * 45 - 10, 1, 0, 0);
        glRotatef(roll + 360 * scene.bladeLength, 0, 0, 1);
    }
    glRotatef(90, 0, 1, 0);  // across the forearm

    Material(kMaterialBlack);
    shapes.Draw(FigureShape::kHiltBall);
    glTranslatef(0, 0, -0.075f);
    Material(kMaterialSilver);
    shapes.Draw(FigureShape::kHilt);

    Material(kMaterialRed);
    glPushMatrix();
    glRotatef(180, 1, 0, 0);
    DrawBlade(scene.bladeLength, shapes);
    glPopMatrix();
    glPushMatrix();
    glTranslatef(0, 0, 0.15f);
    DrawBlade(scene.bladeLength, shapes);
    glPopMatrix();
    glPopMatrix();
}

// The empty hand on the +x side, raised from the duel's end on.
void DrawFreeArm(const director::FigureState& r, const FigureShapes& shapes) {
    glPushMatrix();
    glTranslatef(0.05f, 0, 0.1f);
    glRotatef(10, 0, 1, 0);
    glScalef(0.75f, 1, 1);
    glTranslatef(0, 0, 0.025f);
    shapes.Draw(FigureShape::kRivalShoulder);
    shapes.Draw(FigureShape::kRivalUpperSleeve);
    glTranslatef(0, 0, 0.125f);
    shapes.Draw(FigureShape::kRivalElbow);
    glRotatef(-5, 1, 0, 0);
    if (r.activeArm == 1) glRotatef(-80 * r.armRaise, 1, 0, 0);
    shapes.Draw(FigureShape::kRivalLowerSleeve);
    glTranslatef(0, 0, 0.125f);
    Material(kMaterialDeadBlack);
    shapes.Draw(FigureShape::kRivalSleeveOpening);
    glPopMatrix();
}

void DrawSabreArm(const director::Scene& scene, const FigureShapes& shapes) {
    const director::FigureState& r = scene.rival;
    glPushMatrix();
    glTranslatef(-0.064f, 0, 0.1f);
    glRotatef(-10, 0, 1, 0);
    glScalef(0.75f, 1, 1);
    glTranslatef(0, 0, 0.025f);
    shapes.Draw(FigureShape::kRivalShoulder);
    shapes.Draw(FigureShape::kRivalShortSleeve);
    glTranslatef(0, 0, 0.125f);
    shapes.Draw(FigureShape::kRivalElbow);
    glRotatef(-5, 1, 0, 0);
    if (r.activeArm == 0) glRotatef(-75 * r.armRaise, 1, 0, 0);
    shapes.Draw(FigureShape::kRivalLowerSleeve);
    DrawSabre(scene, shapes);
    glTranslatef(0, 0, 0.125f);
    Material(kMaterialDeadBlack);
    shapes.Draw(FigureShape::kRivalSleeveOpening);
    glPopMatrix();
}

}  // namespace

void RivalModel(const director::Scene& scene, const ProjectedPicture& picture, const FigureShapes& figureShapes) {
    const director::FigureState& r = scene.rival;
    // Until its first episode the rival's record is all zero: every vertex
    // lands on one point and no pixel is covered, yet the rival is drawn in
    // every frame. Its shapes are then not sent (they cost as much as the
    // robot's), and everything else is, so that the materials, the face's
    // colour and the clip plane are left as a full drawing leaves them.
    FigureShapes shapes = figureShapes;
    shapes.unseen = r.scale[0] == 0 && r.scale[1] == 0 && r.scale[2] == 0;
    glPushMatrix();
    glTranslatef(0, (r.scale[1] - 1) * 0.5f + 0.1f, -3.25f);
    glRotatef(r.placeAngle, 0, 1, 0);
    glTranslatef(0, 0, r.distance);
    glRotatef(r.facing, 0, 1, 0);

    glPushMatrix();
    Material(kMaterialDullGrey);
    glScalef(r.scale[0], r.scale[1], r.scale[2]);
    DrawHead(scene, picture, shapes);

    // From here local +z points down the body and local +y to the front.
    Material(kMaterialDullGrey);
    glRotatef(90, 1, 0, 0);
    DrawRobe(shapes);

    glPushMatrix();  // a belt and no strap
    Material(kMaterialBlack);
    glTranslatef(0, 0, 0.25f);
    shapes.Draw(FigureShape::kBelt);
    glPopMatrix();

    Material(kMaterialDullGrey);
    DrawLegs(shapes);
    DrawFreeArm(r, shapes);
    Material(kMaterialDullGrey);
    DrawSabreArm(scene, shapes);
    glPopMatrix();

    glPopMatrix();
    // The normal the last shape, the sleeve opening's disk, leaves current.
    if (shapes.unseen) glNormal3f(0, 0, 1);
}

}  // namespace models
