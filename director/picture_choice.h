#pragma once

#include "director/random.h"
#include "director/scene_state.h"

namespace director {

// The style of built-in picture index i (drawing a fresh random number for
// the title and first general pictures, which show as style 0 or 2).
int BuiltInPictureStyle(int index, Random& random);

// Draws the next picture and sets CurrentPicture, PictureStyle and
// LastPictureDraw. With external pictures on and fileCount > 0 the draw is
// uniform over the files and the built-in pictures, never the previous draw;
// otherwise over the built-in pictures and NoPicture. Returns the index of
// the external file to load into the picture canvas, or -1 for a built-in
// picture.
int ChooseNextPicture(Scene& scene, Random& random, bool useDir, int fileCount);

}  // namespace director
