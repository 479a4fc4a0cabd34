/*
 * Advances the state that the picture projections carry over, one frame at a time.
 */
#include "director/projection_state.h"

namespace director {

void StepWaves(ProjectionState& state, Random& drawingRandom) {
    if (state.waveReset) {
        for (int i = 0; i < kWaveGrid; ++i) {
            for (int j = 0; j < kWaveGrid; ++j) {
                state.waveHeight[i][j] = 0.01f * static_cast<float>(drawingRandom.Below(10));
                state.waveVelocity[i][j] = drawingRandom.Next() % 2 == 1 ? 0.01f : -0.01f;
            }
        }
        state.waveReset = false;
    }
    for (int i = 0; i < kWaveGrid; ++i) {
        for (int j = 0; j < kWaveGrid; ++j) {
            float& h = state.waveHeight[i][j];
            h += state.waveVelocity[i][j];
            // A height that goes from 0 to -0.01 turns its velocity to +0.01 and is back at 0 in
            // the next frame.
            if (h > 0.1f || h < 0.0f) state.waveVelocity[i][j] = -state.waveVelocity[i][j];
        }
    }
}

int NextTraceIndex(int index, int markerCount) {
    // The starting index -1 moves to 0, and an index left beyond a new picture's last marker also
    // falls back to 0.
    return index < markerCount - 1 ? index + 1 : 0;
}

void StepScanOffset(float& offset, float& step, float limit) {
    offset += step;
    if (offset > limit || offset < 0.0f) step = -step;
}

int NextPointModelSpin(int spin) {
    return (spin + 5) % 360;
}

}  // namespace director
