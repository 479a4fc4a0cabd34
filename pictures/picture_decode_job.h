#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "pictures/bmp_reader.h"
#include "pictures/jpeg_decoder.h"
#include "pictures/picture_thread.h"

namespace pictures {

// One JPEG corner decoded on a picture thread of its own (the file opened
// and read there), so that a big photograph does not hold up the frames
// between the choice of the picture and its load. The thread is never
// joined: a decode given up is told to stop and left to end by itself (within
// a chunk of input or a row of blocks, or when a share that stopped answering
// answers again), its result dropped, so neither the frame thread nor the
// program's exit ever waits for one still at work. Each decode has a state of
// its own that the thread keeps alive for as long as it runs.
class PictureDecodeJob {
public:
    using Clock = std::chrono::steady_clock;

    PictureDecodeJob() = default;
    // Gives up a decode still running.
    ~PictureDecodeJob();
    PictureDecodeJob(const PictureDecodeJob&) = delete;
    PictureDecodeJob& operator=(const PictureDecodeJob&) = delete;

    // Starts decoding `path` (DecodeJpegCorner, maxSide x maxSide); a
    // decode still running is given up first.
    void Start(const std::string& path, int maxSide);
    bool Started() const { return state_ != nullptr; }
    // Whether the decode under way has ended (its result waits for Take).
    bool Done() const;
    // When the decode under way was started.
    Clock::time_point StartedAt() const { return startedAt_; }

    // Hands over the result and corner of the decode if it has ended by
    // `deadline`, waiting for it no longer than that (Clock::time_point::max()
    // waits for the end, which the decoder's bounds make certain); a decode
    // still running then is given up and comes out as kStopped with
    // `lateMessage`. The job is free again either way. Only after Start.
    JpegResult Take(RgbImage& corner, Clock::time_point deadline, const std::string& lateMessage);

    // Gives up a running decode and drops its result; returns at once.
    void Cancel();

private:
    struct State;
    std::shared_ptr<State> state_;
    PictureThread thread_;
    Clock::time_point startedAt_;
};

}  // namespace pictures
