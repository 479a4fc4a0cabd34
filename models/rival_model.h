#pragma once

#include "director/scene_state.h"
#include "models/model_drawing.h"
#include "models/projected_picture.h"

namespace models {

// The tall hooded rival from scene.rival, with the current modelview matrix
// as the scene's frame: placed around the point at depth -3.25, scaled by
// its record (3 once set up, 0 before, which hides it), its robe clipped at
// the neck, the face cut from the picture, and the double-bladed sabre in
// the hand of the -x arm. The sabre rolls one turn while its blades extend
// (bladeLength 0 to 1) and keeps a fixed pose in the duel (sceneState 10).
// Leaves the modelview matrix as found, clip plane 0 off and texturing off.
void RivalModel(const director::Scene& scene, const ProjectedPicture& picture, ModelDrawing& d);

}  // namespace models
