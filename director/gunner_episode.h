#pragma once

#include "director/play_cue.h"
#include "director/random.h"
#include "director/scene_state.h"

namespace director {

// Sets all four gunner records for the current gunnerStage (1 or 4).
void initGunners(Scene& scene, Random& random);

// Choice 5 of the idle robot: the first gunner comes to stun it.
void StartGunnerEpisode(Scene& scene, Random& random, FrameCues& cues);

// Each frame of the episode: walk, turn, arm, shot, bobbing and hoist of every gunner
// record, in index order, also those not drawn yet.
void GunnerRecordStep(Scene& scene, Random& random, FrameCues& cues);

// After the idle transitions: the episode's stage transitions, tested in stage order.
void GunnerStageTransitions(Scene& scene, Random& random);

bool GunnerIdle(const FigureState& gunner);

}  // namespace director
