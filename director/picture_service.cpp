/*
 * Passes the scene's picture choice to the service and stores the marker counts only on success,
 * so a failure keeps the old ones.
 */
#include "director/picture_service.h"

namespace director {

bool ReloadPictureTexture(Scene& scene, PictureService& pictures) {
    PictureMarkerCounts markers;
    if (!pictures.ReloadTexture(scene.CurrentPicture, scene.PictureStyle, markers)) return false;
    scene.pictureMarkerPoints = markers.markerPoints;
    scene.pictureOutlineVertices = markers.outlineVertices;
    return true;
}

}  // namespace director
