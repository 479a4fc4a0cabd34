#pragma once

#include "director/picture_service.h"
#include "director/play_cue.h"
#include "director/scene_state.h"

namespace director {

// Sets the rival record and the blade.
void initRival(Scene& scene);

// Choice 6 of the idle robot: the rival comes in and its face replaces the
// picture texture. false when the face can't be made (said on stderr): the
// rival stays away, the frame ends there and the next one chooses again.
bool StartRivalEpisode(Scene& scene, PictureService& pictures, FrameCues& cues);

// While the robot lies cut (sceneState 10, rivalStage < 7): the
// halves fall, the blade goes in at the third second, the episode moves on
// at the seventh.
void DuelStep(Scene& scene, FrameCues& cues);

// Each frame of the episode: the rival's walk, arm, turn, blade and stage step.
void RivalStep(Scene& scene, FrameCues& cues);

bool RivalIdle(const Scene& scene);

}  // namespace director
