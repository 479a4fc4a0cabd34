#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "pictures/bmp_reader.h"
#include "pictures/jpeg_decoder.h"

namespace pictures {

// One JPEG corner decoded on a thread of its own, so that a big photograph
// (half a second and more) does not hold up the frames between the choice
// of the picture and its load. Its result is taken on the frame thread;
// nothing else is shared.
class PictureDecodeJob {
public:
    PictureDecodeJob() = default;
    // Stops a decode still running and waits for its thread.
    ~PictureDecodeJob();
    PictureDecodeJob(const PictureDecodeJob&) = delete;
    PictureDecodeJob& operator=(const PictureDecodeJob&) = delete;

    // Starts decoding `path` (DecodeJpegCorner, maxSide x maxSide); a
    // decode still running is stopped and dropped first.
    void Start(const std::string& path, int maxSide);
    bool Started() const { return worker_.joinable(); }

    // Waits for the decode and hands over its result and corner; the job is
    // then free again. Only after Start.
    JpegResult Take(RgbImage& corner);

    // Stops a running decode and drops its result.
    void Cancel();

private:
    std::thread worker_;
    std::atomic<bool> stop_{false};
    JpegResult result_;
    RgbImage corner_;
};

}  // namespace pictures
