#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pictures/bmp_reader.h"

namespace pictures {

// Writes JPEG files for tests with libjpeg itself, so every file a test
// decodes is made by the test.
struct JpegFixture {
    enum class Kind { kRgb, kGrey, kCmyk };

    int width = 16;
    int height = 16;
    Kind kind = Kind::kRgb;
    bool progressive = false;
    // Colour of pixel (x, y); for kGrey only the red part is stored, for
    // kCmyk the colour is stored as Adobe's inverted inks (c, m, y = r, g, b
    // and k = 255 give that colour back).
    std::function<Rgb(int x, int y)> colour = [](int, int) { return Rgb{128, 128, 128}; };

    std::vector<unsigned char> Bytes() const;
    void Write(const std::string& path) const;
};

// A colour that changes from one 16 x 16 block to the next in both
// directions, so that a shifted, scaled or cut picture shows as a wrong
// colour; flat within a block, so JPEG keeps it to within a few levels.
Rgb BlockColour(int x, int y);

// Writes bytes to a file, replacing it.
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes);

// Writes bytes to a file, replacing it, with a hole of holeBytes zero bytes
// before offset `at`, left unwritten: the file system stores no block of it,
// so a hole of gigabytes costs no disk. With pairEvery, the stuffed pair
// 0xFF 0x00 is written every pairEvery bytes of the hole (a block of disk
// each), which breaks every run of zeros without ending the hole.
void WriteWithHole(const std::string& path, const std::vector<unsigned char>& bytes, std::size_t at,
                   std::uint64_t holeBytes, std::uint64_t pairEvery = 0);

// The offset of the first marker 0xFF code in a JPEG at or after `from`, or npos.
std::size_t FindMarker(const std::vector<unsigned char>& bytes, unsigned char code, std::size_t from = 0);

// A grey progressive file of a side x side frame whose data is nothing but
// `scans` empty DC scans: ten bytes a scan, yet every scan walks all the
// frame's blocks.
std::vector<unsigned char> EmptyScansJpeg(unsigned side, int scans);

// Sets the picture size in the frame header (SOF0 or SOF2) of a JPEG.
void PatchFrameSize(std::vector<unsigned char>& bytes, unsigned width, unsigned height);

}  // namespace pictures
