#pragma once

#include "director/scene_state.h"

namespace director {

// The outcome of loading an external picture file into the picture canvas.
enum class PictureLoad {
    kLoaded,
    // The picture can't be shown (gone, unreadable, not a picture, too big):
    // the service has said so; the rest of this frame is skipped and the
    // scene chooses again.
    kFailed,
    // The file is still being decoded: the load step waits for it, and the
    // rest of the frame goes on.
    kPending,
};

// What the loaded picture texture's marker scan found, as the frame step
// needs it (see Scene::pictureMarkerPoints).
struct PictureMarkerCounts {
    int markerPoints = 0;
    int outlineVertices = 0;
};

// The pictures as the frame step uses them: the external files, their load
// into the picture canvas and the picture texture's pixels. The step calls
// these at their places in the frame, since a load that fails ends the frame
// there; everything else a frame needs goes in and out of the step as values.
// Nothing here touches GL: the drawing side makes the texture from what the
// step prepared last, before it draws the frame.
class PictureService {
public:
    virtual ~PictureService() = default;

    // The number of *.jpg files of the picture directory, listed the first
    // time it is asked for (at the first picture choice, well after the first
    // frame). Asked only while external pictures are on.
    virtual int ExternalFileCount() = 0;

    // Starts loading file fileIndex (0 <= fileIndex < ExternalFileCount())
    // into the picture canvas; kFailed when it can't be begun. A service that decodes the file after this has
    // returned (on another thread, so that the frames between the choice and
    // the load don't wait for a big photograph) reports the end in
    // FinishExternal, at the load step; kFailed passes the picture over and
    // the scene chooses again, kPending asks again in the next frame.
    virtual PictureLoad BeginExternal(int fileIndex) = 0;
    virtual PictureLoad FinishExternal() { return PictureLoad::kLoaded; }

    // Prepares the picture texture's pixels that `picture` and `style`
    // select, with the marker scan, filling `markers`; the drawing side
    // uploads them. false when the picture can't be made (a built-in bitmap
    // that can't be read; already said on stderr): the scene passes it over,
    // as a file that can't be shown.
    virtual bool PrepareTexture(int picture, int style, PictureMarkerCounts& markers) = 0;
};

// Prepares the picture texture for `picture` and `style` and, when it could
// be made, makes them the scene's CurrentPicture and PictureStyle with their
// marker counts; false as PrepareTexture, the scene unchanged.
bool PreparePicture(Scene& scene, PictureService& pictures, int picture, int style);

}  // namespace director
