#pragma once

#include "pictures/picture_selectors.h"

namespace pictures {

// The bitmap resource of a picture selector: "TITLE", "PIC01".."PIC35",
// "H_FACE1".."H_FACE7", "3_CARD01".."3_CARD15" for 0..57 and "RIVALFACE"
// for 999; nullptr for every other value (no bitmap is loaded for them).
const char* PictureResourceName(int index);

}  // namespace pictures
