/*
 * Records the cue's name together with the scene's current sound setting.
 */
#include "director/play_cue.h"

namespace director {

void PlayCue(const Scene& scene, FrameCues& cues, Cue cue) { cues.Add(CueName(cue), scene.soundOn); }

}  // namespace director
