#include "models/discharge.h"

#include "director/drawing_random.h"
#include "models/material_numbers.h"

namespace models {

namespace {

constexpr int kSegments = director::kDischargeSegments;
constexpr float kSegmentDegrees = 360.0f / kSegments;

// random(range) in hundredths; range 0 (or less) gives 0.
float Height(int range, director::Random& jitter) {
    return 0.01f * static_cast<float>(jitter.Below(range));
}

}  // namespace

void DrawDischarge(ModelDrawing& d, float sx, float sy, float sz, int range, director::Random& jitter) {
    const float closing = Height(range, jitter);
    d.PushMatrix();
    d.LineWidth(1.0f);
    d.Scale(sx, sy, sz);
    // Once for all twenty segments: nothing between them changes the
    // material. Before glBegin, as the list switches colour tracking off,
    // which GL refuses between glBegin and glEnd.
    d.Material(kMaterialDischarge);
    float start = closing;
    for (int k = 0; k < kSegments; ++k) {
        const float end = k == kSegments - 1 ? closing : Height(range, jitter);
        d.PushMatrix();
        d.Rotate(kSegmentDegrees * static_cast<float>(k), 0, 1, 0);
        d.Begin(GL_LINES);
        d.Vertex(-0.08f, start, 0.5f);
        d.Vertex(0.08f, end, 0.5f);
        d.End();
        d.PopMatrix();
        start = end;
    }
    d.PopMatrix();
}

}  // namespace models
