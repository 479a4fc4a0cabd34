/*
 * Draws two yellow lines of text over a viewport, a fixed caption above the caller's countdown
 * line, both through one helper that turns a field's box into a text position.
 */
#include "shell/countdown_fields.h"

#include "platform/text_overlay.h"

namespace shell {

namespace {

struct TextField {
    int left, top, height;
};
constexpr TextField kCaptionField = {16, 16, 21};
constexpr TextField kCountdownField = {16, 40, 21};
constexpr const char* kCaptionText = "Count Down:";
constexpr int kTextInset = 2;  // an edit field's text starts 2 pixels in

void DrawField(const TextField& field, const char* text, int w, int h) {
    // Integer division: when the spare height is odd, the extra pixel goes below the text.
    const int top = field.top + (field.height - platform::kTextCellHeight) / 2;
    platform::DrawTextLine(field.left + kTextInset, top, text, 1, 1, 0, w, h);
}

}  // namespace

void DrawCountdownFields(const char* countdownLine, int viewportWidth, int viewportHeight) {
    DrawField(kCaptionField, kCaptionText, viewportWidth, viewportHeight);
    DrawField(kCountdownField, countdownLine, viewportWidth, viewportHeight);
}

}  // namespace shell
