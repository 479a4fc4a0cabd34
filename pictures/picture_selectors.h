#pragma once

namespace pictures {

// The picture selectors of `CurrentPicture`: 0..57 name the built-in
// pictures; the others name no bitmap of that list.
constexpr int kBuiltInPictureCount = 58;
constexpr int kExternalPicture = -1;    // the picture canvas already holds a JPEG file
constexpr int kNoPicture = 58;          // nothing is loaded and no texture made
constexpr int kRivalFacePicture = 999;  // the bitmap "RIVALFACE"

}  // namespace pictures
