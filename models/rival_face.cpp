/*
 * Cuts up to three textured panels out of the picture, one for each marker outline, each folded
 * inside its own matrix group so that the angles do not add up.
 */
#include "models/rival_face.h"

#include <GL/gl.h>

namespace models {

namespace {

// Panel fold about the vertical centre line, degrees, by outline colour.
constexpr float kFold[3] = {-20, 0, 20};  // red, green, blue

}  // namespace

void RivalFace(const ProjectedPicture& picture, float pictureFade) {
    // Leaves before any GL state is touched.
    if (picture.markers == nullptr) return;
    glPushMatrix();
    glScalef(0.5f, 0.5f, 0.5f);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glBindTexture(GL_TEXTURE_2D, picture.texture);
    // Decal mode takes the fragment's alpha from the vertex colour, not the texture: a pictureFade
    // of 0.5 gives 0.375.
    const float alpha = 0.75f * pictureFade;
    for (int colour = 0; colour < 3; ++colour) {
        const pictures::MarkerOutline& outline = picture.markers->outlines[colour];
        if (outline.count <= 0) continue;
        glPushMatrix();
        if (kFold[colour] != 0) glRotatef(kFold[colour], 0, 1, 0);
        glBegin(GL_POLYGON);
        for (int i = 0; i < outline.count; ++i) {
            const pictures::OutlinePoint& p = outline.points[i];
            glColor4f(1, 1, 1, alpha);
            glTexCoord2f(p.s, p.t);
            glVertex3f(p.x, p.y, 0);
        }
        glEnd();
        glPopMatrix();
    }
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}

}  // namespace models
