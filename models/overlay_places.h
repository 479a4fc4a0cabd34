#pragma once

#include "platform/text_overlay.h"

namespace models {

// Where the text over the frame goes, in pixels from the view's top-left
// corner: the drawing of the lines and their bounds both place them from here.
// On a high-DPI screen every figure here and the font's pixels are taken
// a whole number of times (the stage's text scale).

// The countdown's two edit fields: the caption's and the line's, each 21
// high; a field's text starts 2 pixels in and is centred in its height.
struct TextField {
    int left, top, height;
};
inline constexpr TextField kCaptionField = {16, 16, 21};
inline constexpr TextField kCountdownField = {16, 40, 21};
inline constexpr const char* kCaptionText = "Count Down:";
inline constexpr int kFieldTextInset = 2;

inline constexpr int FieldTextLeft(const TextField& field) { return field.left + kFieldTextInset; }
inline constexpr int FieldTextTop(const TextField& field) {
    return field.top + (field.height - platform::kTextCellHeight) / 2;
}

// The host's line (the frame rate): bottom-left, its top this far above the
// view's bottom edge.
inline constexpr int kHostLineLeft = 16;
inline constexpr int kHostLineFromBottom = 29;

}  // namespace models
