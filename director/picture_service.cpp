/*
 * Switches the scene to a picture once its texture is prepared; the marker counts wait in a local,
 * so all four fields change together.
 */
#include "director/picture_service.h"

namespace director {

bool PreparePicture(Scene& scene, PictureService& pictures, int picture, int style) {
    PictureMarkerCounts markers;
    if (!pictures.PrepareTexture(picture, style, markers)) return false;
    scene.CurrentPicture = picture;
    scene.PictureStyle = style;
    scene.pictureMarkerPoints = markers.markerPoints;
    scene.pictureOutlineVertices = markers.outlineVertices;
    return true;
}

}  // namespace director
