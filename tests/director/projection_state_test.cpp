#include "director/projection_state.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "director/drawing_random.h"
#include "director/scene_state.h"

namespace {

using director::kWaveGrid;
using director::ProjectionState;

TEST(ProjectionStateTest, WaveGridIsRandomisedOnceThenWandersWithinItsRange) {
    ProjectionState state;
    director::Random drawingRandom(77);
    director::StepWaves(state, drawingRandom);
    EXPECT_FALSE(state.waveReset);

    // The first draw: heights in hundredths 0..0.09 stepped once, velocities
    // of both signs, so each point has its own phase and direction.
    int rising = 0;
    float lowest = 1, highest = -1;
    for (int i = 0; i < kWaveGrid; ++i) {
        for (int j = 0; j < kWaveGrid; ++j) {
            const float v = state.waveVelocity[i][j];
            EXPECT_TRUE(v == 0.01f || v == -0.01f) << i << "," << j << " " << v;
            rising += v > 0 ? 1 : 0;
            lowest = std::min(lowest, state.waveHeight[i][j]);
            highest = std::max(highest, state.waveHeight[i][j]);
        }
    }
    EXPECT_GT(rising, 20);
    EXPECT_LT(rising, 80);
    EXPECT_GT(highest - lowest, 0.05f);

    // A second reset never comes: the next draws use no random numbers.
    const std::uint32_t afterFirst = drawingRandom.State();
    for (int draw = 0; draw < 5000; ++draw) {
        director::StepWaves(state, drawingRandom);
        for (int i = 0; i < kWaveGrid; ++i) {
            for (int j = 0; j < kWaveGrid; ++j) {
                ASSERT_GE(state.waveHeight[i][j], -0.0101f) << "draw " << draw;
                ASSERT_LE(state.waveHeight[i][j], 0.1101f) << "draw " << draw;
            }
        }
    }
    EXPECT_EQ(drawingRandom.State(), afterFirst);
}

TEST(ProjectionStateTest, WaveTurnsRoundOncePastEitherEnd) {
    ProjectionState state;
    state.waveReset = false;
    state.waveHeight[3][4] = 0.095f;
    state.waveVelocity[3][4] = 0.01f;
    state.waveHeight[5][6] = 0.005f;
    state.waveVelocity[5][6] = -0.01f;
    director::Random drawingRandom(1);
    director::StepWaves(state, drawingRandom);
    EXPECT_FLOAT_EQ(state.waveHeight[3][4], 0.105f);  // not clamped
    EXPECT_EQ(state.waveVelocity[3][4], -0.01f);
    EXPECT_FLOAT_EQ(state.waveHeight[5][6], -0.005f);
    EXPECT_EQ(state.waveVelocity[5][6], 0.01f);
    director::StepWaves(state, drawingRandom);
    EXPECT_FLOAT_EQ(state.waveHeight[3][4], 0.095f);
    EXPECT_FLOAT_EQ(state.waveHeight[5][6], 0.005f);
}

TEST(ProjectionStateTest, TracingIndexWrapsAtTheMarkerCount) {
    const struct {
        const char* name;
        int index, count, next;
    } kCases[] = {
        {"first draw of the run", -1, 8, 0},
        {"on to the next marker", 3, 8, 4},
        {"last marker wraps", 7, 8, 0},
        {"a new picture with fewer markers", 20, 8, 0},
        {"one marker stays on it", 0, 1, 0},
        {"no markers, first draw", -1, 0, 0},
        {"no markers later", 0, 0, 0},
    };
    for (const auto& k : kCases) {
        EXPECT_EQ(director::NextTraceIndex(k.index, k.count), k.next) << k.name;
    }
}

TEST(ProjectionStateTest, ScanOffsetBouncesBetweenZeroAndItsLimit) {
    for (float limit : {0.3f, 0.275f}) {
        SCOPED_TRACE(limit);
        float offset = 0, step = 0.01f;
        float lowest = 1, highest = -1;
        int turns = 0;
        for (int draw = 0; draw < 600; ++draw) {
            const float before = step;
            director::StepScanOffset(offset, step, limit);
            turns += step != before ? 1 : 0;
            lowest = std::min(lowest, offset);
            highest = std::max(highest, offset);
        }
        EXPECT_GE(lowest, -0.0101f);
        EXPECT_LT(lowest, 0.0001f);
        EXPECT_GT(highest, limit);
        EXPECT_LE(highest, limit + 0.0101f);
        // About one turn every limit / 0.01 draws.
        EXPECT_NEAR(turns, 600 / (limit / 0.01f + 1), 2);
    }
}

// A picture up (shown or fading) steps its style's part of the projection
// state once a frame; the rest waits for its next picture, and nothing moves
// while no picture is up.
TEST(DrawingStateTest, APictureStepsItsOwnStyleOnceAFrame) {
    director::Random drawingRandom(director::DrawingRandomSeed(7));
    director::Scene s;
    auto frame = [&](int state, int style, int picture) {
        s.sceneState = state;
        s.PictureStyle = style;
        s.CurrentPicture = picture;
        director::StepDrawingState(s, drawingRandom);
    };
    s.pictureMarkerPoints = 7;
    for (int n = 0; n < 9; ++n) frame(director::kShowPicture, director::kOutlineStyle, 36);
    EXPECT_EQ(s.projection.traceIndexA, 1);  // 0..6, then round again
    EXPECT_FLOAT_EQ(s.projection.scanOffsetA, 0.09f);
    EXPECT_EQ(s.projection.traceIndexB, -1);

    // A picture without markers: the tracing line rests on the first stored
    // position; the next picture with markers starts from there.
    s.pictureMarkerPoints = 0;
    frame(director::kFadeOut, director::kOutlineStyle, 36);
    EXPECT_EQ(s.projection.traceIndexA, 0);
    s.pictureMarkerPoints = 7;
    frame(director::kShowPicture, director::kOutlineStyle, 36);
    EXPECT_EQ(s.projection.traceIndexA, 1);

    // Nothing moves between pictures.
    const director::ProjectionState between = s.projection;
    for (int state : {director::kChoosing, director::kLoadPicture, director::kMovingAlone}) {
        frame(state, director::kOutlineStyle, 36);
        EXPECT_EQ(s.projection.traceIndexA, between.traceIndexA);
        EXPECT_EQ(s.projection.scanOffsetA, between.scanOffsetA);
    }

    // The sheet's grid is randomised in its first frame only, from the
    // drawing's random numbers, and then keeps wandering.
    const std::uint32_t beforeSheet = drawingRandom.State();
    frame(director::kShowPicture, director::kWavingSheetStyle, 1);
    EXPECT_FALSE(s.projection.waveReset);
    EXPECT_NE(drawingRandom.State(), beforeSheet);
    const director::ProjectionState first = s.projection;
    frame(director::kShowPicture, director::kOutlineStyle, 36);
    const std::uint32_t before = drawingRandom.State();
    frame(director::kShowPicture, director::kWavingSheetStyle, 1);
    EXPECT_EQ(drawingRandom.State(), before) << "no new random grid";
    int moved = 0;
    for (int i = 0; i < kWaveGrid; ++i)
        for (int j = 0; j < kWaveGrid; ++j) moved += s.projection.waveHeight[i][j] != first.waveHeight[i][j];
    EXPECT_EQ(moved, kWaveGrid * kWaveGrid);

    // The scan style keeps its own tracing index and scan offset; the globe turns
    // 5 degrees a frame.
    for (int n = 0; n < 73; ++n) frame(director::kShowPicture, director::kScanStyle, director::kNoPicture);
    EXPECT_EQ(s.projection.pointModelSpin, 5);
    EXPECT_EQ(s.projection.traceIndexB, 72 % 7);
    EXPECT_EQ(s.projection.traceIndexA, 2);  // where the last traced frame left it
}

// Each frame's drawing starts where the last one's ended: the step keeps the
// start in the scene and moves its generator on by what the frame takes.
TEST(DrawingStateTest, EachFrameStartsWhereTheLastFramesDrawingEnded) {
    director::Random drawingRandom(director::DrawingRandomSeed(7));
    director::Scene s;
    s.stunned = true;
    director::StepDrawingState(s, drawingRandom);
    director::Random expected = s.drawingRandom;
    const int count = director::DrawingRandomCount(s);
    EXPECT_EQ(count, director::kStunnedRobotRings * director::kDischargeSegments);
    for (int n = 0; n < count; ++n) expected.Next();
    director::StepDrawingState(s, drawingRandom);
    EXPECT_EQ(s.drawingRandom.State(), expected.State());
}

}  // namespace
