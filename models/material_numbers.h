#pragma once

namespace models {

// Fixed material list numbers (glCallList) used by the models. The colour
// choices are lists 1..8 in the order Red, Purple, White, Green, Black,
// Yellow, Silver, Blue.
constexpr unsigned kMaterialRed = 1;
constexpr unsigned kMaterialBlack = 5;
constexpr unsigned kMaterialSilver = 7;
constexpr unsigned kMaterialBeamBlue = 9;
constexpr unsigned kMaterialLineBlue = 10;
constexpr unsigned kMaterialDarkBrown = 11;
constexpr unsigned kMaterialDeadBlack = 12;
constexpr unsigned kMaterialBrown = 13;
constexpr unsigned kMaterialDischarge = 14;
constexpr unsigned kMaterialDullGrey = 15;

}  // namespace models
