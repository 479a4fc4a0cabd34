/*
 * Turns each marker outline that has points into one textured polygon, every point giving a corner
 * and its place in the picture. An outer matrix halves the whole face, an inner one holds a single
 * panel's fold.
 */
#include "models/rival_face.h"

namespace models {

namespace {

// Panel fold about the vertical centre line, degrees, by outline colour.
constexpr float kFold[3] = {-20, 0, 20};  // red, green, blue

}  // namespace

void RivalFace(ModelDrawing& d, const ProjectedPicture& picture, float pictureFade) {
    if (picture.markers == nullptr) return;
    d.PushMatrix();
    d.Scale(0.5f, 0.5f, 0.5f);
    d.Enable(GL_TEXTURE_2D);
    d.DecalTexture(picture.texture);
    const float alpha = 0.75f * pictureFade;
    for (int colour = 0; colour < 3; ++colour) {
        const pictures::MarkerOutline& outline = picture.markers->outlines[colour];
        if (outline.count <= 0) continue;
        // A matrix per panel keeps the folds from adding up: otherwise red's -20 would cancel
        // blue's 20 and leave blue flat.
        d.PushMatrix();
        if (kFold[colour] != 0) d.Rotate(kFold[colour], 0, 1, 0);
        d.Begin(GL_POLYGON);
        for (int i = 0; i < outline.count; ++i) {
            const pictures::OutlinePoint& p = outline.points[i];
            d.Colour(1, 1, 1, alpha);
            d.TexCoord(p.s, p.t);
            d.Vertex(p.x, p.y, 0);
        }
        d.End();
        d.PopMatrix();
    }
    d.Disable(GL_TEXTURE_2D);
    d.PopMatrix();
}

}  // namespace models
