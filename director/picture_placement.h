#pragma once

#include "director/scene_state.h"

namespace director {

// Sends the robot to present the chosen picture (PictureStyle and
// pictureHeading already set): a style-0 picture looking toward 45 degrees,
// a style-2 picture toward pictureHeading (with the body at low stance, the
// head at high stance), a style-1 picture at stance 1 with the body at
// pictureHeading and the head straight. Sets the targets, the motion flags
// and the placing state (5 to 8).
void PlaceForPicture(Scene& scene);

}  // namespace director
