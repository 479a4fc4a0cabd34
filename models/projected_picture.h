#pragma once

#include <GL/gl.h>

#include "pictures/marker_scan.h"

namespace models {

// The picture of the scene as the context that draws it holds it: the one
// live picture texture (0 when there is none, after a NoPicture load) and
// the marker outlines and `MarkerPoints` its load found. The robot's
// projections and the rival's face read it; neither keeps it.
struct ProjectedPicture {
    GLuint texture = 0;
    const pictures::PictureMarkers* markers = nullptr;
};

}  // namespace models
