#pragma once

#include <cstdint>

#include "director/random.h"
#include "director/scene_state.h"

namespace director {

// The drawing has random numbers of its own (the crackle of the discharge
// rings, the cut-outs' shimmer, the empty beam's flicker), apart from the
// scene's, so that drawing never moves the scene. Their seed is made from the
// scene's, so that a recording shows exactly what the window shows.
constexpr std::uint32_t DrawingRandomSeed(std::uint32_t sceneSeed) { return sceneSeed ^ 0x5bd1e995u; }

// A discharge ring is this many line segments, each end at a random height:
// one random number a segment.
constexpr int kDischargeSegments = 20;

// The rings of a stunned robot, per drawing of it: around the body, at each
// leg and each shoulder, and two on the dome.
constexpr int kStunnedRobotRings = 7;

// How many of the drawing's random numbers drawing this frame of the scene
// takes, in the drawing's order: the gunners' shots, the stunned robot's
// rings, the picture projection's cut-outs or its empty beam. The frame step
// moves the drawing's generator on by this many, so every frame's drawing
// starts where the last one's ended, whether or not it was drawn.
int DrawingRandomCount(const Scene& scene);

// One frame's step of everything the drawing shows from frame to frame: the
// picture projection's ripples, tracing lines, scans and spin while a picture
// is up, then the drawing's random numbers for this frame (kept in
// scene.drawingRandom, where this frame's drawing starts).
void StepDrawingState(Scene& scene, Random& drawingRandom);

}  // namespace director
