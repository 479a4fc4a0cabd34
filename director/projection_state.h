#pragma once

#include "director/random.h"

namespace director {

constexpr int kWaveGrid = 10;

// What the picture projections carry from frame to frame, for the whole run:
// new pictures inherit the ripples, the tracing positions and the scan
// offsets of the last. Stepped once a frame while a picture is up; the
// drawing only reads it.
struct ProjectionState {
    bool waveReset = true;                        // randomise the grid on the next sheet frame
    float waveHeight[kWaveGrid][kWaveGrid] = {};  // row index first
    float waveVelocity[kWaveGrid][kWaveGrid] = {};
    int traceIndexA = -1;  // into the picture's marker points: style 1's tracing line
    int traceIndexB = -1;  // style 2's
    float scanOffsetA = 0;
    float scanOffsetB = 0;
    float scanStepA = 0.01f;
    float scanStepB = 0.01f;
    int pointModelSpin = 0;  // degrees
};

// One frame's step of the waving sheet: the first time in the run each
// height becomes 0.01 x random(10) and each velocity +0.01 or -0.01 (odd or
// even random number), from the drawing's random numbers; then every height
// moves by its velocity, which turns round once the height is above 0.1 or
// below 0 (the height is not clamped).
void StepWaves(ProjectionState& state, Random& drawingRandom);

// The next marker a tracing line points at: one on, or back to the first
// after the last (always 0 when there are no markers).
int NextTraceIndex(int index, int markerCount);

// Moves a scan offset by its step and turns the step round once the offset
// is above `limit` or below 0.
void StepScanOffset(float& offset, float& step, float limit);

// The point model turns 5 degrees a frame.
int NextPointModelSpin(int spin);

}  // namespace director
