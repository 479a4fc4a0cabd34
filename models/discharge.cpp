#include "models/discharge.h"

#include <GL/gl.h>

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

void DrawDischarge(float sx, float sy, float sz, int range, director::Random& jitter) {
    const float closing = Height(range, jitter);
    glPushMatrix();
    glLineWidth(1.0f);
    glScalef(sx, sy, sz);
    // Once for all twenty segments: nothing between them changes the
    // material. Before glBegin, as the list switches colour tracking off,
    // which GL refuses between glBegin and glEnd.
    glCallList(kMaterialDischarge);
    float start = closing;
    for (int k = 0; k < kSegments; ++k) {
        const float end = k == kSegments - 1 ? closing : Height(range, jitter);
        glPushMatrix();
        glRotatef(kSegmentDegrees * static_cast<float>(k), 0, 1, 0);
        glBegin(GL_LINES);
        glVertex3f(-0.08f, start, 0.5f);
        glVertex3f(0.08f, end, 0.5f);
        glEnd();
        glPopMatrix();
        start = end;
    }
    glPopMatrix();
}

}  // namespace models
