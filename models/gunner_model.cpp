#include "models/gunner_model.h"

#include <initializer_list>

#include "models/discharge.h"
#include "models/figure_parts.h"
#include "models/material_numbers.h"
#include "models/materials.h"

namespace models {

namespace {

constexpr unsigned kMaterialEyes = 6;  // yellow

void DrawHead(const director::FigureState& s, const FigureShapes& shapes) {
    ModelDrawing& d = shapes.drawing;
    d.PushMatrix();
    d.Rotate(s.aimAngle, 0, 1, 0);
    d.Translate(0, 0.025f, -0.1f);
    shapes.Draw(FigureShape::kHood);  // widening towards the front

    DrawHoodBackAndPoint(shapes, FigureShape::kHoodBack, FigureShape::kHoodPoint);

    // The face, set back inside the hood's opening, and two glowing eyes.
    d.Translate(0, 0, 0.175f);
    d.Material(kMaterialDeadBlack);
    shapes.Draw(FigureShape::kFace);
    d.Translate(0, 0.025f, 0.001f);
    d.Material(kMaterialEyes);
    for (float x : {0.025f, -0.025f}) {
        d.PushMatrix();
        d.Translate(x, 0, 0);
        shapes.Draw(FigureShape::kEye);
        d.PopMatrix();
    }
    d.PopMatrix();
}

void DrawBeltAndStrap(const FigureShapes& shapes) {
    ModelDrawing& d = shapes.drawing;
    d.PushMatrix();
    d.Material(kMaterialDarkBrown);
    d.Translate(0, 0, 0.25f);
    shapes.Draw(FigureShape::kBelt);
    d.Translate(0, 0, -0.1f);
    d.Rotate(45, 0, 1, 0);
    d.Translate(-0.03f, 0, 0);
    d.Scale(1.4f, 0.925f, 1);
    shapes.Draw(FigureShape::kStrap);
    d.PopMatrix();
}

// Inside the lower sleeve: the grip and the square barrel slide forward as
// the arm rises; the shot's ring flies out along the barrel's axis.
void DrawBlaster(const director::FigureState& s, const FigureShapes& shapes, director::Random& jitter) {
    ModelDrawing& d = shapes.drawing;
    d.PushMatrix();
    d.Material(kMaterialSilver);
    d.Rotate(-5, 1, 0, 0);
    d.Translate(0, 0.05f, 0.15f * s.armRaise);
    shapes.Draw(FigureShape::kGrip);
    d.Translate(0, 0, 0.025f);
    shapes.Draw(FigureShape::kBarrel);
    d.Translate(0, 0, s.shotProgress);
    d.Rotate(-90, 1, 0, 0);
    DrawDischarge(d, 2 * s.shotProgress, s.shotProgress, s.shotProgress, 10, jitter);
    d.PopMatrix();
}

// One arm; side +1 is the +x arm (index 1 of activeArm), -1 the -x arm.
// The raise swings the lower arm forward and up: 80 degrees at full raise on
// the +x side, 75 on the other.
void DrawArm(const director::FigureState& s, float side, const FigureShapes& shapes,
             director::Random& jitter) {
    ModelDrawing& d = shapes.drawing;
    const int arm = side > 0 ? 1 : 0;
    const bool holdsBlaster = s.activeArm == arm;
    d.PushMatrix();
    d.Translate(0.064f * side, 0, 0.1f);
    d.Rotate(10 * side, 0, 1, 0);
    d.Scale(0.75f, 1, 1);
    shapes.Draw(FigureShape::kUpperSleeve);
    d.Translate(0, 0, 0.15f);
    shapes.Draw(FigureShape::kElbow);
    d.Rotate(-5, 1, 0, 0);
    if (holdsBlaster || s.bobbing) {
        d.Rotate((side > 0 ? -80.0f : -75.0f) * s.armRaise, 1, 0, 0);
    }
    shapes.Draw(FigureShape::kLowerSleeve);
    if (holdsBlaster) DrawBlaster(s, shapes, jitter);
    d.Translate(0, 0, 0.15f);
    d.Material(kMaterialDeadBlack);
    shapes.Draw(FigureShape::kSleeveOpening);
    d.PopMatrix();
}

}  // namespace

void GunnerModel(director::FigureState s, ModelDrawing& d, director::Random& jitter) {
    const FigureShapes shapes{d};
    d.PushMatrix();
    d.Translate(0, (s.scale[1] - 1) * 0.5f, -3);
    d.Rotate(s.placeAngle, 0, 1, 0);
    d.Translate(0, 0, s.distance);
    d.Rotate(s.facing, 0, 1, 0);

    d.PushMatrix();
    d.Material(kMaterialBrown);
    d.Scale(s.scale[0], s.scale[1], s.scale[2]);
    DrawHead(s, shapes);

    // From here local +z points down the body and local +y to the front.
    d.Material(kMaterialBrown);
    d.Rotate(90, 1, 0, 0);
    shapes.Draw(FigureShape::kRobe);
    DrawBeltAndStrap(shapes);
    d.Material(kMaterialBrown);
    DrawLegs(shapes);
    DrawArm(s, 1, shapes, jitter);
    d.Material(kMaterialBrown);
    DrawArm(s, -1, shapes, jitter);
    d.PopMatrix();

    d.PopMatrix();
}

}  // namespace models
