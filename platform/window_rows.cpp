#include "platform/window_rows.h"

#include <GL/gl.h>

namespace platform {

namespace {

// Per process, as the saver has one context: whoever makes a context
// current says which way its rows run.
int topFirstHeight = 0;

}  // namespace

void SetTargetRowsTopFirst(int targetHeight) { topFirstHeight = targetHeight > 0 ? targetHeight : 0; }

int TargetRow(int bottom, int height) { return topFirstHeight > 0 ? topFirstHeight - bottom - height : bottom; }

void SetViewport(int left, int bottom, int width, int height) {
    glViewport(left, TargetRow(bottom, height), width, height);
}

void SetScissor(int left, int bottom, int width, int height) {
    glScissor(left, TargetRow(bottom, height), width, height);
}

namespace {

// glGetIntegerv of a box (GL_VIEWPORT, GL_SCISSOR_BOX), its rows turned back.
void GetBox(GLenum which, int box[4]) {
    GLint v[4] = {0, 0, 0, 0};
    glGetIntegerv(which, v);
    box[0] = v[0];
    box[1] = TargetRow(v[1], v[3]);
    box[2] = v[2];
    box[3] = v[3];
}

}  // namespace

void GetViewport(int box[4]) { GetBox(GL_VIEWPORT, box); }

void GetScissor(int box[4]) { GetBox(GL_SCISSOR_BOX, box); }

}  // namespace platform
