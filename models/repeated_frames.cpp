/*
 * Compares each frame's record with the last one and counts the unbroken run of repeats.
 */
#include "models/repeated_frames.h"

namespace models {

bool RepeatedFrames::AlreadyShown(DrawingRecord& record, int backBufferAge) {
    const bool same = known_ && record == last_;
    repeats_ = same ? repeats_ + 1 : 0;
    last_.swap(record);
    known_ = true;
    // At age 2, repeats_ must reach 3: the fourth equal frame in a row is the first to return
    // true.
    return same && backBufferAge >= 1 && repeats_ >= backBufferAge + 1;
}

void RepeatedFrames::Forget() {
    last_.clear();
    known_ = false;
    repeats_ = 0;
}

}  // namespace models
