#pragma once

namespace pictures {

// Picture selectors beside the built-in indices 0..57.
constexpr int kBuiltInPictureCount = 58;
constexpr int kNoPictureIndex = 58;
constexpr int kExternalPictureIndex = -1;
constexpr int kRivalFaceIndex = 999;

// The bitmap resource of a picture selector: "TITLE", "PIC01".."PIC35",
// "H_FACE1".."H_FACE7", "3_CARD01".."3_CARD15" for 0..57 and "RIVALFACE"
// for 999; nullptr for every other value (no bitmap is loaded for them).
const char* PictureResourceName(int index);

}  // namespace pictures
