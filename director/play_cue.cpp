#include "director/play_cue.h"

namespace director {

void PlayCue(Scene& scene, CueOutput cues, Cue cue) {
    const char* name = CueName(cue);
    cues.asked.Add(name);
    if (scene.soundOn && !cues.hooks.PlayCue(name)) {
        scene.soundOn = false;
    }
}

}  // namespace director
