#pragma once

#include "director/cue_names.h"
#include "director/frame_cues.h"
#include "director/scene_state.h"

namespace director {

// Asks for the named cue: the frame's record keeps it, to be played after the
// step while sound is on.
void PlayCue(const Scene& scene, FrameCues& cues, Cue cue);

}  // namespace director
