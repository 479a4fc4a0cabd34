#pragma once

#include <cstddef>
#include <string>

#include "pictures/bmp_reader.h"

namespace pictures {

enum class JpegOutcome {
    kDecoded,
    // The decoder refused the data as a picture (not a JPEG, damaged beyond
    // its recovery, unsupported, or too large to decode within the bound).
    kRejected,
    // The file could not be opened or read: a failure of the file, not of
    // the picture.
    kUnreadable,
};

struct JpegResult {
    JpegOutcome outcome = JpegOutcome::kRejected;
    std::string message;  // why it was rejected or unreadable; empty when decoded
    int warnings = 0;     // recoverable damage (a truncated file): the picture is kept
    int width = 0;        // the picture's own size, once its header was read
    int height = 0;
};

// Progressive and other multi-scan files keep every coefficient of the whole
// picture in memory before the first row comes out (2 bytes each); a file
// that would need more than this is rejected instead of decoded.
constexpr std::size_t kMaxCoefficientBytes = std::size_t{256} * 1024 * 1024;

// Decodes the top-left corner of a JPEG file, at most maxSide x maxSide
// pixels, as 8-bit RGB into `corner` (left empty unless decoded). Only the
// corner's columns are converted and no row below it is read, so a large
// baseline picture costs little more than a small one. Grey pictures come
// out grey; CMYK ones are converted.
JpegResult DecodeJpegCorner(const std::string& path, int maxSide, RgbImage& corner);

}  // namespace pictures
