#pragma once

#include "director/scene_state.h"

namespace director {

// The quiet seconds (since the last ambient sound) are held here.
constexpr int kQuietSecondsLimit = 60;

// Once a second of the countdown's clock: the picture seconds count while a
// picture is shown, the duel seconds in the duel, the quiet seconds always,
// up to their limit.
void TickSeconds(Scene& scene);

}  // namespace director
