/*
 * Builds the robot's box and foot shells from flat four-cornered faces, each sent by Polygon as
 * its own Begin and End pair. Matrix calls stay outside those pairs, because GL refuses them
 * between Begin and End.
 */
#include "models/primitives.h"

namespace models {

namespace {

struct Point {
    float x, y, z;
};

void Polygon(ModelDrawing& d, const Point (&corners)[4]) {
    d.Begin(GL_POLYGON);
    for (const Point& p : corners) d.Vertex(p.x, p.y, p.z);
    d.End();
}

}  // namespace

// Each face lists its corners counter-clockwise as seen from outside the box; keep that order when
// editing, since GL tells front from back by it.
void DrawBox(ModelDrawing& d, float w, float h, float depth) {
    const float x = w / 2, y = h / 2, z = depth / 2;
    d.PushMatrix();
    Polygon(d, {{-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}});        // +z
    Polygon(d, {{-x, -y, -z}, {-x, y, -z}, {x, y, -z}, {x, -y, -z}});    // -z
    Polygon(d, {{-x, y, -z}, {-x, y, z}, {x, y, z}, {x, y, -z}});        // +y
    Polygon(d, {{-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}});    // -y
    Polygon(d, {{x, -y, -z}, {x, y, -z}, {x, y, z}, {x, -y, z}});        // +x
    Polygon(d, {{-x, -y, -z}, {-x, -y, z}, {-x, y, z}, {-x, y, -z}});    // -x
    d.PopMatrix();
}

void DrawBoxFromBase(ModelDrawing& d, float w, float h, float depth) {
    d.PushMatrix();
    // Half the depth brings the centred box's back face to z = 0: a depth of 2 moves it by 1, from
    // -1..1 to 0..2.
    d.Translate(0, 0, depth / 2);
    DrawBox(d, w, h, depth);
    d.PopMatrix();
}

// Both ends stay open and the sides do not share one winding: from outside, the +y side runs
// clockwise and the -y side counter-clockwise. Culling back faces would therefore drop some of
// them.
void DrawCentreFoot(ModelDrawing& d) {
    d.PushMatrix();
    Polygon(d, {{-0.05f, 0.075f, 0}, {0.05f, 0.075f, 0}, {0.075f, 0.1f, 0.12f}, {-0.075f, 0.1f, 0.12f}});
    Polygon(d, {{-0.05f, -0.075f, 0}, {0.05f, -0.075f, 0}, {0.075f, -0.1f, 0.12f}, {-0.075f, -0.1f, 0.12f}});
    Polygon(d, {{-0.05f, 0.075f, 0}, {-0.05f, -0.075f, 0}, {-0.075f, -0.1f, 0.12f}, {-0.075f, 0.1f, 0.12f}});
    Polygon(d, {{0.05f, 0.075f, 0}, {0.05f, -0.075f, 0}, {0.075f, -0.1f, 0.12f}, {0.075f, 0.1f, 0.12f}});
    d.PopMatrix();
}

void DrawSideFoot(ModelDrawing& d) {
    d.PushMatrix();
    Polygon(d, {{0, 0.075f, -0.05f}, {0, 0.075f, 0.05f}, {0.12f, 0.1f, 0.075f}, {0.12f, 0.1f, -0.075f}});
    Polygon(d, {{0, -0.075f, -0.05f}, {0, -0.075f, 0.05f}, {0.12f, -0.1f, 0.075f}, {0.12f, -0.1f, -0.075f}});
    Polygon(d, {{0, 0.075f, -0.05f}, {0, -0.075f, -0.05f}, {0.12f, -0.1f, -0.075f}, {0.12f, 0.1f, -0.075f}});
    Polygon(d, {{0, 0.075f, 0.05f}, {0, -0.075f, 0.05f}, {0.12f, -0.1f, 0.075f}, {0.12f, 0.1f, 0.075f}});
    d.PopMatrix();
}

}  // namespace models
