/*
 * Picks the step's sign afresh each call, so a target changed mid-turn is followed; 90 to 0 takes
 * eighteen moves and one clearing call.
 */
#include "director/step_turn.h"

namespace director {

void StepTurn(float& value, float target, float& step, bool& turning) {
    if (!turning) {
        return;
    }
    if (value < target) {
        step = 5;
    } else if (value > target) {
        step = -5;
    } else {
        turning = false;
    }
    if (turning) {
        if (value != target) {
            value += step;
        } else {
            turning = false;
        }
    }
}

}  // namespace director
