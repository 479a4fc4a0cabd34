#pragma once

#include "director/cue_names.h"
#include "director/frame_cues.h"
#include "director/frame_hooks.h"
#include "director/scene_state.h"

namespace director {

// Where a frame's cues go: the sound hook and the frame's record of them.
struct CueOutput {
    FrameHooks& hooks;
    FrameCues& asked;
};

// Asks for the named cue (the record keeps it either way); while sound is on
// it is played, and a cue that fails switches sound off for the rest of the
// run.
void PlayCue(Scene& scene, CueOutput cues, Cue cue);

}  // namespace director
