#pragma once

struct GLUquadric;

namespace shell {

// The two GLU quadric objects every model draws with: the robot and its
// projections use the first, the hoist tube and the figures the second.
// Made once when the program starts (GLU needs no context for that) and
// freed when the saver window goes.
struct Quadrics {
    GLUquadric* mainQuadric = nullptr;
    GLUquadric* secondQuadric = nullptr;
};

Quadrics& SceneQuadrics();
void CreateQuadrics();
void DeleteQuadrics();

}  // namespace shell
