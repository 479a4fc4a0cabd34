/*
 * Doubling from 0.005 to 0.64, the step brings topple from 0 to 1 in eight calls.
 */
#include "director/topple_fall.h"

namespace director {

void ToppleFall(Scene& scene, FrameCues& cues) {
    if (scene.topple >= 1) return;
    scene.topple += scene.toppleStep;
    if (scene.topple > 1) scene.topple = 1;
    if (scene.toppleStep < 0.5f) scene.toppleStep *= 2;
    if (scene.topple == 1) PlayCue(scene, cues, Cue::kClunk);
}

}  // namespace director
