/*
 * Loads pictures onto one canvas and turns that canvas into texture data, without calling GL.
 * External JPEG files arrive either in one call or through a decode job that is begun, polled and
 * finished; both ways end in PutOnCanvas. PrepareTexture then converts the canvas, first replacing
 * it when the selector names a built-in bitmap. Each successful preparation raises a counter,
 * which tells the drawing side that its texture is out of date.
 */
#include "pictures/picture_library.h"

#include <algorithm>
#include <string>
#include <utility>

#include "pictures/jpeg_decoder.h"
#include "pictures/picture_table.h"
#include "resources/resource_table.h"

namespace pictures {

PictureLibrary::PictureLibrary() : staging_(std::make_unique<StagingTexture>()) {
    staging_->fill(0);
}

ExternalLoadResult PictureLibrary::LoadExternal(const std::string& path) {
    RgbImage corner;
    const JpegResult decoded = DecodeJpegCorner(path, kTextureSize, corner);
    return PutOnCanvas(path, decoded, corner);
}

ExternalLoadResult PictureLibrary::BeginExternal(const std::string& path) {
    job_.Start(path, kTextureSize);
    jobPath_ = path;
    return ExternalLoadResult{ExternalLoad::kLoaded, {}};
}

ExternalLoadResult PictureLibrary::FinishExternal(DecodeWait wait) {
    if (!job_.Started()) return ExternalLoadResult{ExternalLoad::kLoaded, {}};
    // With kNever, a job 9.9 s old that isn't done gives kPending; at 10 s the call goes on to
    // Take, with a deadline that has already been reached.
    if (wait == DecodeWait::kNever && !job_.Done() && PictureDecodeJob::Clock::now() < job_.StartedAt() + kDecodeTime)
        return ExternalLoadResult{ExternalLoad::kPending, {}};
    // The largest time point stands for no time limit.
    const PictureDecodeJob::Clock::time_point deadline =
        wait == DecodeWait::kUntilDone ? PictureDecodeJob::Clock::time_point::max() : job_.StartedAt() + kDecodeTime;
    RgbImage corner;
    const JpegResult decoded =
        job_.Take(corner, deadline, "Still decoding after " + std::to_string(kDecodeTime.count() / 1000) + " s");
    return PutOnCanvas(jobPath_, decoded, corner);
}

void PictureLibrary::AbandonExternal() { job_.Cancel(); }

// A decode begun for an external picture that is not the one loaded now (the
// scene moved on) is of no use any more.
void PictureLibrary::AbandonUnusedDecode(int currentPicture) {
    if (currentPicture != kExternalPicture) AbandonExternal();
}

// Every outcome but kDecoded returns before the canvas is touched, so a bad file leaves the
// previous picture in place.
ExternalLoadResult PictureLibrary::PutOnCanvas(const std::string& path, const JpegResult& decoded,
                                               const RgbImage& corner) {
    const std::string why = path + ": " + (decoded.message.empty() ? "Not a picture" : decoded.message);
    switch (decoded.outcome) {
        case JpegOutcome::kDecoded:
            break;
        case JpegOutcome::kUnreadable:
            return ExternalLoadResult{ExternalLoad::kFailed, why};
        case JpegOutcome::kRejected:
        case JpegOutcome::kTooLarge:
        case JpegOutcome::kStopped:
            return ExternalLoadResult{ExternalLoad::kSkipped, why};
    }
    if (canvas_.width == 0 || canvas_.height == 0) {
        canvas_.Resize(kTextureSize, kTextureSize, Rgb{255, 255, 255});
    }
    // Only the part shared by the canvas and the 256 x 256 corner is written. On a 242-wide canvas
    // a 100-wide picture fills columns 0 to 99 and columns 100 to 241 turn black, so nothing of
    // the earlier picture shows beside it. The size test comes before Pixel, keeping reads inside
    // the corner.
    const int fillWidth = std::min(canvas_.width, kTextureSize);
    const int fillHeight = std::min(canvas_.height, kTextureSize);
    for (int y = 0; y < fillHeight; ++y) {
        for (int x = 0; x < fillWidth; ++x) {
            canvas_.SetPixel(x, y, x < corner.width && y < corner.height ? corner.Pixel(x, y)
                                                                         : Rgb{0, 0, 0});
        }
    }
    return ExternalLoadResult{ExternalLoad::kLoaded, {}};
}

bool PictureLibrary::DecodeBuiltIn(const char* name, RgbImage& bitmap, std::string& error) {
    const resources::Resource* resource = resources::FindResource(name);
    if (!resource) {
        error = std::string("Resource ") + name + " not found";
        return false;
    }
    std::string reason;
    if (!DecodeBmp(resource->data, resource->size, bitmap, reason)) {
        error = std::string("Bitmap resource ") + name + ": " + reason;
        return false;
    }
    return true;
}

TexturePreparation PictureLibrary::PrepareTexture(int currentPicture, int pictureStyle,
                                                  std::string& error) {
    AbandonUnusedDecode(currentPicture);
    if (currentPicture == kNoPicture) {
        // Counted although nothing is loaded: the new count is what makes PictureTexture::Follow
        // delete the texture it still has.
        ++preparations_;
        preparedPicture_ = false;
        return TexturePreparation::kNoPicture;
    }
    if (const char* name = PictureResourceName(currentPicture)) {
        // Decoded into a local bitmap, so that a failure returns with the canvas, the staging
        // buffer and the counter unchanged.
        RgbImage bitmap;
        if (!DecodeBuiltIn(name, bitmap, error)) return TexturePreparation::kFailed;
        canvas_ = std::move(bitmap);
    }
    PreparePictureTexture(canvas_, pictureStyle, currentPicture == kExternalPicture, *staging_,
                          markers_);
    ++preparations_;
    preparedPicture_ = true;
    return TexturePreparation::kReady;
}

TexturePreparation PictureLibrary::CheckTexture(int currentPicture, std::string& error) {
    AbandonUnusedDecode(currentPicture);
    if (currentPicture == kNoPicture) return TexturePreparation::kNoPicture;
    const char* name = PictureResourceName(currentPicture);
    if (!name) return TexturePreparation::kReady;  // the canvas as it stands
    auto known = checked_.find(name);
    if (known == checked_.end()) {
        RgbImage bitmap;
        std::string message;
        // The result can be ignored, since both failures of DecodeBuiltIn write a message that is
        // not empty. An empty one therefore marks a readable bitmap, and failures are remembered
        // as well as successes.
        DecodeBuiltIn(name, bitmap, message);
        known = checked_.emplace(name, std::move(message)).first;
    }
    if (known->second.empty()) return TexturePreparation::kReady;
    error = known->second;
    return TexturePreparation::kFailed;
}

}  // namespace pictures
