/*
 * Chooses the next picture by redrawing until the number differs from the last one, then derives
 * its style from its index.
 */
#include "director/picture_choice.h"

namespace director {

int BuiltInPictureStyle(int index, Random& random) {
    if (index > 42) {
        return kScanStyle;  // the cards
    }
    if (index > 35) {
        return kOutlineStyle;  // the faces
    }
    // Only this range uses up a random number here; indexes 11 to 35 fall through to the sheet.
    if (index < 11) {
        return random.Next() % 2 == 0 ? kScanStyle : kWavingSheetStyle;
    }
    return kWavingSheetStyle;
}

int ChooseNextPicture(Scene& scene, Random& random, bool useDir, int fileCount) {
    if (useDir && fileCount > 0) {
        int draw;
        do {
            draw = random.Below(fileCount + kBuiltInPictureCount);
        } while (draw == scene.LastPictureDraw);
        scene.LastPictureDraw = draw;
        if (draw < fileCount) {
            scene.CurrentPicture = kExternalPicture;
            scene.PictureStyle = kWavingSheetStyle;
            return draw;
        }
        // With 3 files, draws 0 to 2 are files and draw 5 is built-in picture 2; LastPictureDraw
        // keeps the 5.
        scene.CurrentPicture = draw - fileCount;
        scene.PictureStyle = BuiltInPictureStyle(scene.CurrentPicture, random);
        return -1;
    }
    int draw;
    do {
        draw = random.Below(kBuiltInPictureCount + 1);
    } while (draw == scene.LastPictureDraw);
    scene.CurrentPicture = draw;
    scene.PictureStyle = BuiltInPictureStyle(draw, random);
    scene.LastPictureDraw = draw;
    return -1;
}

}  // namespace director
