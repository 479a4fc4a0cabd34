#pragma once

#include "countdown/local_time.h"

namespace director {

struct Scene;

// The outcome of loading an external picture file into the picture canvas.
enum class PictureLoad {
    kLoaded,
    // The picture loader rejected the file as a picture (any decoding error):
    // the hook has shown the error box; the saver closes.
    kRejected,
    // Any other failure (the file could no longer be opened, ...): the hook
    // has reported it; the rest of this frame is skipped and the next frame
    // goes on from the state as it was left.
    kFailed,
};

// Everything the frame procedure needs from outside the scene logic: the GL
// window, the settings holder, the sound device and the clock. The saver
// window implements it with GL; runs without a window implement it with
// no-ops and recorders. The director calls each hook at its place in the
// frame and never keeps what they return beyond the frame.
class FrameHooks {
public:
    virtual ~FrameHooks() = default;

    // Step 1: clear the colour and depth buffers.
    virtual void ClearBuffers() = 0;

    // The picture hold in seconds: the PictDelay setting's position, 5..60.
    // Read in every frame of the show-picture state.
    virtual int PictDelay() = 0;

    // The UseDir setting and the number of *.jpg files in the picture
    // directory's list, read whenever a picture is chosen.
    virtual bool UseDir() = 0;
    virtual int PictureFileCount() = 0;

    // Loads file fileIndex (0 <= fileIndex < PictureFileCount()) of the
    // picture list into the picture canvas: drawn on black at its natural
    // size, top-left at the canvas's corner.
    virtual PictureLoad LoadExternalPicture(int fileIndex) = 0;

    // Called in the load step of an external picture, before the texture's
    // reload: a host that decodes the file after LoadExternalPicture has
    // returned (on another thread, so the frames between the choice and the
    // load don't wait for a big photograph) finishes here and reports as
    // LoadExternalPicture would. kRejected closes the saver; kFailed passes
    // the picture over and the scene chooses again. Hosts that load at
    // once have nothing left to do.
    virtual PictureLoad FinishExternalPicture() { return PictureLoad::kLoaded; }

    // Deletes the picture texture and loads the one that scene.CurrentPicture
    // and scene.PictureStyle select (with the marker scan). false when loading
    // raised an error (already reported): the rest of the frame is skipped.
    virtual bool ReloadPictureTexture(const Scene& scene) = 0;

    // Step 10: draws the frame from the scene; it must not change the scene.
    // The robot counters of each drawing call are in scene.robotDraw[k] for
    // k < scene.robotDrawCalls, already advanced.
    virtual void DrawScene(const Scene& scene) = 0;

    // Step 12: shows the frame.
    virtual void Swap() = 0;

    // Starts the named WAVE cue at once, cutting off the one still playing.
    // false when it cannot be played (no device, no such cue). Called only
    // while sound is on.
    virtual bool PlayCue(const char* name) = 0;

    // The local time, read once per frame by the countdown.
    virtual countdown::LocalTime Now() = 0;
};

}  // namespace director
