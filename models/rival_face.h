#pragma once

#include "models/model_drawing.h"
#include "models/projected_picture.h"

namespace models {

// The rival's face in the current transform: a flat panel for each marker
// outline that has points, in the order red, green, blue, cut out of the
// picture texture along it (positions -0.5..0.5 at half size). The red
// (left) panel is folded back 20 degrees about the vertical centre line and
// the blue (right) one the other way, so the middle stands forward. Decal
// texturing: the panels show the texels as they are, whatever the light.
// Nothing is drawn without markers. Leaves the modelview matrix as found and
// texturing off; the texture stays bound.
void RivalFace(ModelDrawing& d, const ProjectedPicture& picture, float pictureFade);

}  // namespace models
