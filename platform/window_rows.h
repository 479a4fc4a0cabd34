#pragma once

namespace platform {

// Which way the current drawing target's rows run. GL counts window rows
// from the bottom; the software presenting target keeps its rows top first
// (its clip origin is the upper left, so that it rasterizes exactly as a
// window or pbuffer surface does and a row copies out as it lies). Code that
// places rectangles by window coordinates (viewports, scissors, reads)
// gives them in GL's terms and passes them through here.
//
// 0 (the default): GL's own rows. Otherwise the target's height: a
// rectangle from row `bottom` up lies at rows from height - bottom - its
// height down.
void SetTargetRowsTopFirst(int targetHeight);

// Where a rectangle's lowest GL row lies in the current target, and back:
// the same turn both ways.
int TargetRow(int bottom, int height);

// glViewport and glScissor with rectangles in GL's terms.
void SetViewport(int left, int bottom, int width, int height);
void SetScissor(int left, int bottom, int width, int height);

// The current viewport and scissor box in GL's terms: left, bottom, width,
// height.
void GetViewport(int box[4]);
void GetScissor(int box[4]);

}  // namespace platform
