#pragma once

#include "models/recording_drawing.h"

namespace models {

// Tells when a frame needs no drawing because the buffer it would be drawn
// into already holds its pixels: a still stretch of a scene (the rival over
// the cut robot, a countdown that has reached its date) makes the same calls
// frame after frame. Pure bookkeeping over the frames' records.
//
// A frame is known to look like the one `backBufferAge` frames before it when
// its record equals that frame's and every record between. One more equal
// record is asked for before that: a frame's drawing starts from the GL
// state the frame before left (the current normal, the material), and only
// once the same calls have run twice in a row is that state the same at the
// start of both.
class RepeatedFrames {
public:
    // `record` is this frame's; it is kept, and `record` is handed back
    // holding an older one (its memory serves the next frame's). true: its
    // pixels are those of the buffer shown `backBufferAge` frames before (0:
    // unknown, never true).
    bool AlreadyShown(DrawingRecord& record, int backBufferAge);

    // The buffer no longer holds what the records say (a resize, other
    // views, a frame drawn without a record).
    void Forget();

private:
    DrawingRecord last_;
    bool known_ = false;
    int repeats_ = 0;  // frames in a row before this one with its record
};

}  // namespace models
