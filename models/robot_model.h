#pragma once

#include <GL/glu.h>

#include "director/random.h"
#include "director/scene_state.h"
#include "models/picture_projector.h"
#include "models/projected_picture.h"
#include "models/robot_geometry.h"

namespace models {

// Everything one robot drawing call needs besides the scene.
struct RobotDrawing {
    GLUquadric* mainQuadric = nullptr;
    director::Random* jitter = nullptr;        // the drawing's own randomness
    PictureProjector* projector = nullptr;     // null: no projection is drawn
    const RobotGeometry* geometry = nullptr;   // null: quadrics drawn in immediate mode
    ProjectedPicture picture;                  // what the projection shows
};

// Draws the robot (or, in the duel state, half robotHalf of it) with the
// current modelview matrix as the scene frame. Reads the scene only; its
// counters are scene.robotDraw[robotHalf], advanced by the frame step. Leaves
// the modelview matrix, the clip planes and blending as found; the line width
// is left at what the last part drawn set.
void DrawRobot(const director::Scene& scene, int robotHalf, const RobotDrawing& drawing);

}  // namespace models
