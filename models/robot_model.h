#pragma once

#include "director/random.h"
#include "director/scene_state.h"
#include "models/model_drawing.h"
#include "models/picture_projector.h"
#include "models/projected_picture.h"

namespace models {

// Everything one robot drawing call needs besides the scene.
struct RobotDrawing {
    ModelDrawing* drawing = nullptr;
    director::Random* jitter = nullptr;        // the drawing's own randomness
    PictureProjector* projector = nullptr;     // null: no projection is drawn
    ProjectedPicture picture;                  // what the projection shows
};

// The robot's place in the scene: from the scene's frame to its body's
// (z = 0 at the top of the body, 0.5 at its bottom, +y its front), for half
// robotHalf in the duel's cut.
void PlaceRobot(ModelDrawing& d, const director::Scene& scene, int robotHalf);

// Draws the robot (or, in the duel state, half robotHalf of it) with the
// current modelview matrix as the scene frame. Reads the scene only; its
// counters are scene.robotDraw[robotHalf], advanced by the frame step. Leaves
// the modelview matrix, the clip planes and blending as found; the line width
// is left at what the last part drawn set.
void DrawRobot(const director::Scene& scene, int robotHalf, const RobotDrawing& drawing);

}  // namespace models
