/*
 * Draws the caption and the countdown line through two text caches, and releases both together.
 */
#include "models/countdown_fields.h"

#include "models/overlay_places.h"

namespace models {

namespace {

void DrawField(platform::CachedTextLine& cache, const TextField& field, const char* text, int w, int h, int scale) {
    // Field places are unscaled, so they are multiplied here: 16 becomes 32 at scale 2.
    cache.Draw(FieldTextLeft(field) * scale, FieldTextTop(field) * scale, text, 1, 1, 0, w, h, scale);
}

}  // namespace

void CountdownFields::Draw(const char* countdownLine, int viewportWidth, int viewportHeight, int scale) {
    DrawField(caption_, kCaptionField, kCaptionText, viewportWidth, viewportHeight, scale);
    DrawField(line_, kCountdownField, countdownLine, viewportWidth, viewportHeight, scale);
}

void CountdownFields::Release() {
    caption_.Release();
    line_.Release();
}

}  // namespace models
