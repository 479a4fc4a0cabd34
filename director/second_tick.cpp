/*
 * Reads the state only at the tick, so part of a second counts whole.
 */
#include "director/second_tick.h"

namespace director {

void TickSeconds(Scene& s) {
    if (s.sceneState == kShowPicture) s.pictureSeconds += 1;
    if (s.quietSeconds < kQuietSecondsLimit) s.quietSeconds += 1;
    if (s.sceneState == kRobotCut) s.duelSeconds += 1;
}

}  // namespace director
