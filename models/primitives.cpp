/*
 * Draws boxes and flared feet from four-cornered polygons in the caller's current frame. Colour,
 * material and normal are never set here, so the caller's current ones apply to every face.
 */
#include "models/primitives.h"

#include <GL/gl.h>

namespace models {

namespace {

struct Point {
    float x, y, z;
};

// Corners must go round the edge in order and form a flat, convex face, as GL_POLYGON requires.
void Polygon(const Point (&corners)[4]) {
    glBegin(GL_POLYGON);
    for (const Point& p : corners) glVertex3f(p.x, p.y, p.z);
    glEnd();
}

}  // namespace

// Centred on the origin: w = 2 spans x from -1 to 1. Each face runs counter-clockwise seen from
// outside.
void DrawBox(float w, float h, float d) {
    const float x = w / 2, y = h / 2, z = d / 2;
    glPushMatrix();
    Polygon({{-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}});        // +z
    Polygon({{-x, -y, -z}, {-x, y, -z}, {x, y, -z}, {x, -y, -z}});    // -z
    Polygon({{-x, y, -z}, {-x, y, z}, {x, y, z}, {x, y, -z}});        // +y
    Polygon({{-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}});    // -y
    Polygon({{x, -y, -z}, {x, y, -z}, {x, y, z}, {x, -y, z}});        // +x
    Polygon({{-x, -y, -z}, {-x, -y, z}, {-x, y, z}, {-x, y, -z}});    // -x
    glPopMatrix();
}

// Moving by half the depth puts the back face at z = 0 and the front at z = d.
void DrawBoxFromBase(float w, float h, float d) {
    glPushMatrix();
    glTranslatef(0, 0, d / 2);
    DrawBox(w, h, d);
    glPopMatrix();
}

// Four sloping sides, open at both ends, widen from 0.1 x 0.15 at z = 0 to 0.15 x 0.2 at z = 0.12.
void DrawCentreFoot() {
    glPushMatrix();
    Polygon({{-0.05f, 0.075f, 0}, {0.05f, 0.075f, 0}, {0.075f, 0.1f, 0.12f}, {-0.075f, 0.1f, 0.12f}});
    Polygon({{-0.05f, -0.075f, 0}, {0.05f, -0.075f, 0}, {0.075f, -0.1f, 0.12f}, {-0.075f, -0.1f, 0.12f}});
    Polygon({{-0.05f, 0.075f, 0}, {-0.05f, -0.075f, 0}, {-0.075f, -0.1f, 0.12f}, {-0.075f, 0.1f, 0.12f}});
    Polygon({{0.05f, 0.075f, 0}, {0.05f, -0.075f, 0}, {0.075f, -0.1f, 0.12f}, {0.075f, 0.1f, 0.12f}});
    glPopMatrix();
}

// The centre foot with x and z swapped, so it flares along +x; change both together to keep them
// matching.
void DrawSideFoot() {
    glPushMatrix();
    Polygon({{0, 0.075f, -0.05f}, {0, 0.075f, 0.05f}, {0.12f, 0.1f, 0.075f}, {0.12f, 0.1f, -0.075f}});
    Polygon({{0, -0.075f, -0.05f}, {0, -0.075f, 0.05f}, {0.12f, -0.1f, 0.075f}, {0.12f, -0.1f, -0.075f}});
    Polygon({{0, 0.075f, -0.05f}, {0, -0.075f, -0.05f}, {0.12f, -0.1f, -0.075f}, {0.12f, 0.1f, -0.075f}});
    Polygon({{0, 0.075f, 0.05f}, {0, -0.075f, 0.05f}, {0.12f, -0.1f, 0.075f}, {0.12f, 0.1f, 0.075f}});
    glPopMatrix();
}

}  // namespace models
