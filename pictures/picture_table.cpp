/*
 * Maps a picture selector to the name of its bitmap resource by indexing a fixed table, with one
 * selector outside the table handled apart.
 */
#include "pictures/picture_table.h"

namespace pictures {

namespace {

// By index: the title picture, the general pictures (1..35), the face
// pictures (36..42) and the card pictures (43..57).
constexpr const char* kPictureNames[kBuiltInPictureCount] = {
    "TITLE",
    "PIC01", "PIC02", "PIC03", "PIC04", "PIC05", "PIC06", "PIC07",
    "PIC08", "PIC09", "PIC10", "PIC11", "PIC12", "PIC13", "PIC14",
    "PIC15", "PIC16", "PIC17", "PIC18", "PIC19", "PIC20", "PIC21",
    "PIC22", "PIC23", "PIC24", "PIC25", "PIC26", "PIC27", "PIC28",
    "PIC29", "PIC30", "PIC31", "PIC32", "PIC33", "PIC34", "PIC35",
    "H_FACE1", "H_FACE2", "H_FACE3", "H_FACE4", "H_FACE5", "H_FACE6", "H_FACE7",
    "3_CARD01", "3_CARD02", "3_CARD03", "3_CARD04", "3_CARD05",
    "3_CARD06", "3_CARD07", "3_CARD08", "3_CARD09", "3_CARD10",
    "3_CARD11", "3_CARD12", "3_CARD13", "3_CARD14", "3_CARD15",
};

}  // namespace

const char* PictureResourceName(int index) {
    // The range test guards the array: 57 gives "3_CARD15", while 58 and -1 fail both tests and
    // end as nullptr, which PrepareTexture takes as leaving the canvas alone.
    if (index >= 0 && index < kBuiltInPictureCount) return kPictureNames[index];
    if (index == kRivalFacePicture) return "RIVALFACE";
    return nullptr;
}

}  // namespace pictures
