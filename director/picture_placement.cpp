/*
 * Turns the chosen picture's style and the robot's stance into motion targets, motion flags and a
 * placing state, which later steps act on.
 */
#include "director/picture_placement.h"

namespace director {

void PlaceForPicture(Scene& s) {
    const float pictureHeading = static_cast<float>(s.pictureHeading);
    const bool lowStance = s.stance < 0.5f;

    switch (s.PictureStyle) {
        case kWavingSheetStyle:
            s.sceneState = kPlacingForPicture;
            if (lowStance) {
                s.headingTarget = 45;
                s.headTurnTarget = 0;
                s.turning = true;
                s.headTurning = true;
            } else {
                // The body stays where it is and the head makes up the difference: heading 90
                // gives a head turn of 45.
                s.headTurnTarget = s.heading - 45;
                s.headTurning = true;
            }
            break;
        case kOutlineStyle:
            // Shown at stance 1 with the body at pictureHeading, head straight.
            if (lowStance) {
                // Flags are raised only for a real difference. The comparison is exact, so heading
                // has to land on the whole number in pictureHeading to count as placed.
                if (pictureHeading != s.heading) {
                    s.headingTarget = pictureHeading;
                    s.turning = true;
                }
                if (s.headTurn != 0) {
                    s.headTurnTarget = 0;
                    s.headTurning = true;
                }
                s.sceneState = kTurningForPicture;
            } else if (s.headTurn == 0 && pictureHeading == s.heading) {
                s.sceneState = kStanceUpForPicture;
            } else {
                if (s.headTurn != 0) {
                    s.headTurnTarget = 0;
                    s.headTurning = true;
                    s.sceneState = kStanceUpForPicture;
                }
                // Tested after the head, so this state wins when both are off: at high stance the
                // robot has to go down before its body turns.
                if (pictureHeading != s.heading) {
                    s.stanceChanging = true;
                    s.stanceStep = -0.1f;
                    s.sceneState = kStanceDownForPicture;
                }
            }
            break;
        case kScanStyle:
            s.sceneState = kPlacingForPicture;
            if (lowStance) {
                s.headingTarget = pictureHeading;
                s.headTurnTarget = 0;
                s.turning = true;
                s.headTurning = true;
            } else {
                s.headTurnTarget = s.heading - pictureHeading;
                s.headTurning = true;
            }
            break;
        // Any other style leaves the scene as it is.
        default:
            break;
    }
}

}  // namespace director
