#include "models/gunner_model.h"

#include <GL/gl.h>

#include <initializer_list>

#include "models/discharge.h"
#include "models/figure_parts.h"
#include "models/material_numbers.h"
#include "models/materials.h"

namespace models {

namespace {

constexpr unsigned kMaterialEyes = 6;  // yellow

void DrawHead(const director::FigureState& s, const FigureShapes& shapes) {
    glPushMatrix();
    glRotatef(s.aimAngle, 0, 1, 0);
    glTranslatef(0, 0.025f, -0.1f);
    shapes.Draw(FigureShape::kHood);  // widening towards the front

    DrawHoodBackAndPoint(shapes, FigureShape::kHoodBack, FigureShape::kHoodPoint);

    // The face, set back inside the hood's opening, and two glowing eyes.
    glTranslatef(0, 0, 0.175f);
    Material(kMaterialDeadBlack);
    shapes.Draw(FigureShape::kFace);
    glTranslatef(0, 0.025f, 0.001f);
    Material(kMaterialEyes);
    for (float x : {0.025f, -0.025f}) {
        glPushMatrix();
        glTranslatef(x, 0, 0);
        shapes.Draw(FigureShape::kEye);
        glPopMatrix();
    }
    glPopMatrix();
}

void DrawBeltAndStrap(const FigureShapes& shapes) {
    glPushMatrix();
    Material(kMaterialDarkBrown);
    glTranslatef(0, 0, 0.25f);
    shapes.Draw(FigureShape::kBelt);
    glTranslatef(0, 0, -0.1f);
    glRotatef(45, 0, 1, 0);
    glTranslatef(-0.03f, 0, 0);
    glScalef(1.4f, 0.925f, 1);
    shapes.Draw(FigureShape::kStrap);
    glPopMatrix();
}

// Inside the lower sleeve: the grip and the square barrel slide forward as
// the arm rises; the shot's ring flies out along the barrel's axis.
void DrawBlaster(const director::FigureState& s, const FigureShapes& shapes, director::Random& jitter) {
    glPushMatrix();
    Material(kMaterialSilver);
    glRotatef(-5, 1, 0, 0);
    glTranslatef(0, 0.05f, 0.15f * s.armRaise);
    shapes.Draw(FigureShape::kGrip);
    glTranslatef(0, 0, 0.025f);
    shapes.Draw(FigureShape::kBarrel);
    glTranslatef(0, 0, s.shotProgress);
    glRotatef(-90, 1, 0, 0);
    DrawDischarge(2 * s.shotProgress, s.shotProgress, s.shotProgress, 10, jitter);
    glPopMatrix();
}

// One arm; side +1 is the +x arm (index 1 of activeArm), -1 the -x arm.
// The raise swings the lower arm forward and up: 80 degrees at full raise on
// the +x side, 75 on the other.
void DrawArm(const director::FigureState& s, float side, const FigureShapes& shapes,
             director::Random& jitter) {
    const int arm = side > 0 ? 1 : 0;
    const bool holdsBlaster = s.activeArm == arm;
    glPushMatrix();
    glTranslatef(0.064f * side, 0, 0.1f);
    glRotatef(10 * side, 0, 1, 0);
    glScalef(0.75f, 1, 1);
    shapes.Draw(FigureShape::kUpperSleeve);
    glTranslatef(0, 0, 0.15f);
    shapes.Draw(FigureShape::kElbow);
    glRotatef(-5, 1, 0, 0);
    if (holdsBlaster || s.bobbing) {
        glRotatef((side > 0 ? -80.0f : -75.0f) * s.armRaise, 1, 0, 0);
    }
    shapes.Draw(FigureShape::kLowerSleeve);
    if (holdsBlaster) DrawBlaster(s, shapes, jitter);
    glTranslatef(0, 0, 0.15f);
    Material(kMaterialDeadBlack);
    shapes.Draw(FigureShape::kSleeveOpening);
    glPopMatrix();
}

}  // namespace

void GunnerModel(director::FigureState s, const FigureShapes& shapes, director::Random& jitter) {
    glPushMatrix();
    glTranslatef(0, (s.scale[1] - 1) * 0.5f, -3);
    glRotatef(s.placeAngle, 0, 1, 0);
    glTranslatef(0, 0, s.distance);
    glRotatef(s.facing, 0, 1, 0);

    glPushMatrix();
    Material(kMaterialBrown);
    glScalef(s.scale[0], s.scale[1], s.scale[2]);
    DrawHead(s, shapes);

    // From here local +z points down the body and local +y to the front.
    Material(kMaterialBrown);
    glRotatef(90, 1, 0, 0);
    shapes.Draw(FigureShape::kRobe);
    DrawBeltAndStrap(shapes);
    Material(kMaterialBrown);
    DrawLegs(shapes);
    DrawArm(s, 1, shapes, jitter);
    Material(kMaterialBrown);
    DrawArm(s, -1, shapes, jitter);
    glPopMatrix();

    glPopMatrix();
}

}  // namespace models
