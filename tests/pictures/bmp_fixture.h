#pragma once

#include <cstdint>
#include <vector>

#include "pictures/bmp_reader.h"

namespace pictures {

// Writes small BMP files byte by byte, so tests can build and then damage them.
struct BmpFixture {
    std::int32_t width = 0;
    std::int32_t height = 0;  // negative for top-down
    std::uint16_t bitsPerPixel = 8;
    std::uint32_t compression = kBiRgb;
    std::vector<Rgb> palette;
    std::vector<unsigned char> pixelData;  // rows as stored, padding included
    std::uint32_t coloursUsed = 0;         // 0: the palette's size

    std::vector<unsigned char> Bytes() const;
    static constexpr std::size_t kPixelOffsetField = 10;
    static constexpr std::size_t kInfoStart = 14;
};

}  // namespace pictures
