/*
 * Holds one process-wide pair of GLU quadrics, made and freed by explicit calls that may be
 * repeated.
 */
#include "shell/quadrics.h"

#include <GL/glu.h>

namespace shell {

Quadrics& SceneQuadrics() {
    static Quadrics quadrics;
    return quadrics;
}

void CreateQuadrics() {
    Quadrics& q = SceneQuadrics();
    if (!q.mainQuadric) q.mainQuadric = gluNewQuadric();
    if (!q.secondQuadric) q.secondQuadric = gluNewQuadric();
}

void DeleteQuadrics() {
    Quadrics& q = SceneQuadrics();
    if (q.mainQuadric) gluDeleteQuadric(q.mainQuadric);
    if (q.secondQuadric) gluDeleteQuadric(q.secondQuadric);
    // Back to null, so a second delete does nothing and CreateQuadrics can make new ones.
    q = Quadrics{};
}

}  // namespace shell
