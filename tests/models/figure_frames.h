#pragma once

#include "director/scene_state.h"
#include "tests/models/pose_math.h"

// Where the parts of the gunners and the rival are, worked out on the CPU from
// their placement rules. Each frame carries, beside the point transform, the
// transform GL applies to normals: the same turns with every scale inverted
// (the inverse transpose), and no renormalising, so a scaled figure's normals
// come out shorter or longer than 1 and light it dimmer or brighter.
namespace models_test {

struct Frame {
    Mat4 at;
    Mat4 normals;

    Frame Move(double x, double y, double z) const { return {at * Translate(x, y, z), normals}; }
    Frame Turn(double degrees, double x, double y, double z) const {
        return {at * Rotate(degrees, x, y, z), normals * Rotate(degrees, x, y, z)};
    }
    Frame Scale(double x, double y, double z) const {
        Mat4 s, inverse;
        s.m[0][0] = x;
        s.m[1][1] = y;
        s.m[2][2] = z;
        inverse.m[0][0] = 1 / x;
        inverse.m[1][1] = 1 / y;
        inverse.m[2][2] = 1 / z;
        return {at * s, normals * inverse};
    }
    Vec3 Point(const Vec3& p) const { return at.Point(p); }
    Vec3 Normal(const Vec3& n) const { return normals.Direction(n); }
};

// The robe frame of a gunner: +z down the body from the neck, +y its front.
inline Frame GunnerRobe(const director::FigureState& s, const Frame& view = {}) {
    return view.Move(0, (s.scale[1] - 1) * 0.5, -3)
        .Turn(s.placeAngle, 0, 1, 0)
        .Move(0, 0, s.distance)
        .Turn(s.facing, 0, 1, 0)
        .Scale(s.scale[0], s.scale[1], s.scale[2])
        .Turn(90, 1, 0, 0);
}

// The lower sleeve of a gunner's arm (side +1: the +x arm), its base at the
// elbow and +z along the forearm. The raise follows armRaise when the arm
// holds the blaster or the arms bob.
inline Frame GunnerForearm(const director::FigureState& s, int side, const Frame& view = {}) {
    const bool raised = s.activeArm == (side > 0 ? 1 : 0) || s.bobbing;
    return GunnerRobe(s, view)
        .Move(0.064 * side, 0, 0.1)
        .Turn(10 * side, 0, 1, 0)
        .Scale(0.75, 1, 1)
        .Move(0, 0, 0.15)
        .Turn(-5, 1, 0, 0)
        .Turn(raised ? (side > 0 ? -80 : -75) * s.armRaise : 0, 1, 0, 0);
}

// The barrel's base, +z out of the muzzle.
inline Frame GunnerBarrel(const director::FigureState& s, int side, const Frame& view = {}) {
    return GunnerForearm(s, side, view).Turn(-5, 1, 0, 0).Move(0, 0.05, 0.15 * s.armRaise).Move(0, 0, 0.025);
}

// The rival's scaled figure frame before the robe's turn: +y up, +z front.
inline Frame RivalFigure(const director::FigureState& r, const Frame& view = {}) {
    return view.Move(0, (r.scale[1] - 1) * 0.5 + 0.1, -3.25)
        .Turn(r.placeAngle, 0, 1, 0)
        .Move(0, 0, r.distance)
        .Turn(r.facing, 0, 1, 0)
        .Scale(r.scale[0], r.scale[1], r.scale[2]);
}

inline Frame RivalRobe(const director::FigureState& r, const Frame& view = {}) {
    return RivalFigure(r, view).Turn(90, 1, 0, 0);
}

// The face's outline space: positions -0.5..0.5, before a panel's fold.
inline Frame RivalFace(const director::FigureState& r, const Frame& view = {}) {
    return RivalFigure(r, view)
        .Turn(r.aimAngle, 0, 1, 0)
        .Move(0, -0.085, -0.075)
        .Scale(1, 2, 1)
        .Move(0, 0, 0.125)
        .Move(0, 0.035, 0.015)
        .Scale(1, 0.5, 1)
        .Scale(0.3, 0.3, 0.3)
        .Scale(0.5, 0.5, 0.5);
}

// The hilt of the sabre: z from 0 to 0.15 along it; the blades run from
// z = 0 towards -z and from z = 0.15 towards +z.
inline Frame RivalHilt(const director::Scene& s, const Frame& view = {}) {
    const director::FigureState& r = s.rival;
    Frame f = RivalRobe(r, view)
                  .Move(-0.064, 0, 0.1)
                  .Turn(-10, 0, 1, 0)
                  .Scale(0.75, 1, 1)
                  .Move(0, 0, 0.025)
                  .Move(0, 0, 0.125)
                  .Turn(-5, 1, 0, 0)
                  .Turn(r.activeArm == 0 ? -75 * r.armRaise : 0, 1, 0, 0)
                  .Move(0, 0.035, 0.135);
    if (s.sceneState == 10) {
        f = f.Turn(35, 1, 0, 0).Turn(s.rivalPoseAngle, 0, 0, 1);
    } else {
        f = f.Turn((1 - r.armRaise) * 45 - 10, 1, 0, 0).Turn(s.rivalPoseAngle + 360 * s.bladeLength, 0, 0, 1);
    }
    return f.Turn(90, 0, 1, 0).Move(0, 0, -0.075);
}

}  // namespace models_test
