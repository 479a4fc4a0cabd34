#pragma once

namespace director {

// Turns value toward target by step, which it sets to +5 or -5. Targets are
// whole multiples of the step, so "reached" is exact equality; the flag
// clears one frame after the target is reached. Angles are never wrapped.
// The robot's body and head, the gunners' facing and the rival's line all
// turn by this rule.
void StepTurn(float& value, float target, float& step, bool& turning);

}  // namespace director
