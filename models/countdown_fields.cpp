/*
 * Draws the fixed caption and the changing countdown line through a text cache each, so a new
 * countdown text leaves the caption's texture alone.
 */
#include "models/countdown_fields.h"

#include "platform/text_overlay.h"

namespace models {

namespace {

struct TextField {
    int left, top, height;
};
constexpr TextField kCaptionField = {16, 16, 21};
constexpr TextField kCountdownField = {16, 40, 21};
constexpr const char* kCaptionText = "Count Down:";
constexpr int kTextInset = 2;  // an edit field's text starts 2 pixels in

void DrawField(platform::CachedTextLine& cache, const TextField& field, const char* text, int w, int h) {
    // Halving in integers puts an odd spare pixel below the text when the field is taller than the
    // cell.
    const int top = field.top + (field.height - platform::kTextCellHeight) / 2;
    cache.Draw(field.left + kTextInset, top, text, 1, 1, 0, w, h);
}

}  // namespace

void CountdownFields::Draw(const char* countdownLine, int viewportWidth, int viewportHeight) {
    DrawField(caption_, kCaptionField, kCaptionText, viewportWidth, viewportHeight);
    DrawField(line_, kCountdownField, countdownLine, viewportWidth, viewportHeight);
}

void CountdownFields::Release() {
    caption_.Release();
    line_.Release();
}

}  // namespace models
