#include "models/scene_view.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "platform/window_rows.h"

namespace models {

void SetUpSceneView(int width, int height) {
    glClearColor(0, 0, 0, 0);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_DEPTH_TEST);
    ResizeSceneView(width, height);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_DONT_CARE);
}

void ResizeSceneView(int width, int height) { SetSceneViewport(0, 0, width, height); }

void SetSceneViewport(int left, int bottom, int width, int height) {
    // A zero height would make the aspect infinite and the whole projection
    // NaN; a one-pixel-high window shows the scene squeezed instead.
    const int rows = height < 1 ? 1 : height;
    platform::SetViewport(left, bottom, width, rows);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const float aspect = static_cast<float>(width) / static_cast<float>(rows);
    gluPerspective(kSceneFieldOfView, aspect, kSceneNear, kSceneFar);
    glMatrixMode(GL_MODELVIEW);
}

}  // namespace models
