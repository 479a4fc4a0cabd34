/*
 * Steps the small animations behind the projected picture and looks up marker points. Each stepper
 * moves by a fixed amount per call, so the speed follows the call rate.
 */
#include "models/projection_state.h"

namespace models {

void StepWaves(ProjectionState& state, director::Random& jitter) {
    if (state.waveReset) {
        for (int i = 0; i < kWaveGrid; ++i) {
            for (int j = 0; j < kWaveGrid; ++j) {
                state.waveHeight[i][j] = 0.01f * static_cast<float>(jitter.Below(10));
                state.waveVelocity[i][j] = jitter.Next() % 2 == 1 ? 0.01f : -0.01f;
            }
        }
        state.waveReset = false;
    }
    for (int i = 0; i < kWaveGrid; ++i) {
        for (int j = 0; j < kWaveGrid; ++j) {
            float& h = state.waveHeight[i][j];
            h += state.waveVelocity[i][j];
            // The sign turns only after the height has crossed a bound, so h can stand up to one
            // 0.01 step outside 0 to 0.1.
            if (h > 0.1f || h < 0.0f) state.waveVelocity[i][j] = -state.waveVelocity[i][j];
        }
    }
}

int NextTraceIndex(int index, int markerCount) {
    // With 4 markers the index runs 0, 1, 2, 3, 0; with none it stays 0.
    return index < markerCount - 1 ? index + 1 : 0;
}

void StepScanOffset(float& offset, float& step, float limit) {
    offset += step;
    if (offset > limit || offset < 0.0f) step = -step;
}

int NextPointModelSpin(int spin) {
    return (spin + 5) % 360;
}

pictures::MarkerPosition TracedMarker(const pictures::PictureMarkers* markers, int index) {
    if (markers == nullptr || index < 0 || index >= pictures::kMaxMarkerPoints) return {};
    return markers->markerPoints.points[static_cast<std::size_t>(index)];
}

}  // namespace models
