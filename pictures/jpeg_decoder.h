#pragma once

#include <atomic>
#include <cstddef>
#include <string>

#include "pictures/bmp_reader.h"

namespace pictures {

enum class JpegOutcome {
    kDecoded,
    // The decoder refused the data as a picture (not a JPEG, damaged beyond
    // its recovery, unsupported, or more scans than any encoder writes).
    kRejected,
    // A picture whose multi-scan decoding would need more memory than the
    // bound: nothing is wrong with it, it is only too big to show.
    kTooLarge,
    // The file could not be opened or read, or it grew while it was read: a
    // failure of the file, not of the picture.
    kUnreadable,
    // Stopped by the caller before it ended.
    kStopped,
};

struct JpegResult {
    JpegOutcome outcome = JpegOutcome::kRejected;
    std::string message;  // why it was not decoded, without the path; empty when decoded
    int warnings = 0;     // recoverable damage (a truncated file): the picture is kept
    int width = 0;        // the picture's own size, once its header was read
    int height = 0;
};

// Progressive and other multi-scan files keep every coefficient of the whole
// picture in memory before the first row comes out (2 bytes each); a file
// that would need more than this is rejected instead of decoded.
constexpr std::size_t kMaxCoefficientBytes = std::size_t{256} * 1024 * 1024;

// Every scan of a multi-scan file walks all of the picture's blocks, even an
// empty one, so a small file of a huge frame and thousands of empty scans
// would keep the decoder busy for minutes. The usual progressive script has
// 10 scans and the longest ones in use about 20; a file with more than this
// is refused. With the memory bound above it caps the work at this many
// passes over 2 million blocks.
constexpr int kMaxScans = 64;

// No file this decoder accepts has a run of this many bytes without a 0xFF,
// nor this many 0xFF bytes in a row: entropy-coded data of a real picture
// has an 0xFF byte every few hundred bytes, and the longest runs without one,
// the 2-bit codes of a flat picture's first progressive scan, stay under a
// megabyte within the memory bound above. Filler between markers (a sparse
// hole of zeros, say), which libjpeg would otherwise walk a byte at a time,
// ends the decode as damage once a run passes this.
constexpr std::size_t kMaxFillerBytes = std::size_t{4} * 1024 * 1024;

// Marker segments hold tables and metadata: the largest files in use carry
// a few megabytes of them (an ICC profile, a thumbnail, XMP). A file with
// more than this before its first scan, or with more than this in the
// segments libjpeg steps over unread (each at most 64 KB, and a sparse hole
// laid out as such segments costs a read of each), is refused as damaged.
constexpr std::size_t kMaxMarkerBytes = std::size_t{16} * 1024 * 1024;

// Decodes the top-left corner of a JPEG file, at most maxSide x maxSide
// pixels, as 8-bit RGB into `corner` (left empty unless decoded). Only the
// corner's columns are converted and no row below it is read, so a large
// baseline picture costs little more than a small one. Grey pictures come
// out grey; CMYK ones are converted. Only a regular file is read: the file
// is opened without blocking and its type checked first, so a FIFO put in a
// picture's place cannot hang the caller. No byte past the size the file had
// when it was opened is read: a file that grows while it is read ends as
// kUnreadable when the decoder reaches that size, so nothing can keep it
// reading for ever. A decode on another thread may be stopped: once `stop`
// is set, it ends with kStopped at its next piece of input or work (a
// 64 KB chunk or a row of blocks).
JpegResult DecodeJpegCorner(const std::string& path, int maxSide, RgbImage& corner,
                            const std::atomic<bool>* stop = nullptr);

}  // namespace pictures
