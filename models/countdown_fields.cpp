#include "models/countdown_fields.h"

#include "models/overlay_places.h"

namespace models {

namespace {

void DrawField(platform::CachedTextLine& cache, const TextField& field, const char* text, int w, int h) {
    cache.Draw(FieldTextLeft(field), FieldTextTop(field), text, 1, 1, 0, w, h);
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
