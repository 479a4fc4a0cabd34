#include "pictures/picture_decode_job.h"

#include <utility>

namespace pictures {

PictureDecodeJob::~PictureDecodeJob() { Cancel(); }

void PictureDecodeJob::Start(const std::string& path, int maxSide) {
    Cancel();
    stop_.store(false);
    // The thread writes result_ and corner_ only; the frame thread reads them
    // after the join in Take.
    worker_ = std::thread([this, path, maxSide] { result_ = DecodeJpegCorner(path, maxSide, corner_, &stop_); });
}

JpegResult PictureDecodeJob::Take(RgbImage& corner) {
    if (worker_.joinable()) worker_.join();
    corner = std::move(corner_);
    corner_ = RgbImage{};
    return std::move(result_);
}

void PictureDecodeJob::Cancel() {
    if (!worker_.joinable()) return;
    stop_.store(true);
    worker_.join();
    corner_ = RgbImage{};
    result_ = JpegResult{};
}

}  // namespace pictures
