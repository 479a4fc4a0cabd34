#pragma once

#include "director/frame_hooks.h"
#include "director/play_cue.h"
#include "director/scene_state.h"

namespace director {

// Sets the rival record and the blade.
void initRival(Scene& scene);

// Choice 6 of the idle robot: the rival comes in and its face replaces the
// picture texture. false when loading the face raised an error: the frame
// ends there, before the "RIVAL" cue.
bool StartRivalEpisode(Scene& scene, CueOutput cues);

// Frame step 4, while the robot lies cut (sceneState 10, rivalStage < 7): the
// halves fall, the blade goes in at the third second, the episode moves on
// at the seventh.
void DuelStep(Scene& scene, CueOutput cues);

// Frame step 6: the rival's walk, arm, turn, blade and stage step.
void RivalStep(Scene& scene, CueOutput cues);

bool RivalIdle(const Scene& scene);

}  // namespace director
