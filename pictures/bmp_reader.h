#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pictures {

struct Rgb {
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;

    bool operator==(const Rgb& other) const {
        return r == other.r && g == other.g && b == other.b;
    }
    bool operator!=(const Rgb& other) const { return !(*this == other); }
};

// An 8-bit RGB picture, rows from the top, three bytes a pixel.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;

    // Pixels outside the picture read as white, as the picture canvas gives them.
    Rgb Pixel(int x, int y) const;
    void SetPixel(int x, int y, Rgb colour);
    void Resize(int newWidth, int newHeight, Rgb fill);
};

// BMP compression codes of the info header.
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;

// The header fields of a BMP file, as stored (for checks of the stored form).
struct BmpHeader {
    std::uint32_t fileSize = 0;
    std::uint32_t pixelOffset = 0;  // bytes from the file's start to the pixel data
    std::uint32_t infoSize = 0;     // 40 for a BITMAPINFOHEADER
    std::int32_t width = 0;
    std::int32_t height = 0;        // positive: rows stored bottom-up
    std::uint16_t planes = 0;
    std::uint16_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;    // bytes of pixel data (may be 0 when uncompressed)
    std::uint32_t coloursUsed = 0;
    std::uint32_t coloursImportant = 0;
    std::vector<Rgb> palette;       // the colour table as stored
};

// Reads and checks the headers and colour table; false with a reason when they
// are malformed or describe something this reader cannot decode.
bool ReadBmpHeader(const unsigned char* data, std::size_t size, BmpHeader& header,
                   std::string& error);

// Decodes a BMP held in memory: 1-, 4-, 8- and 24-bit uncompressed or 8-bit
// run-length encoded, stored bottom-up or top-down. Never reads or writes
// outside the given data; false with a reason on malformed input, and `image`
// is then left empty.
bool DecodeBmp(const unsigned char* data, std::size_t size, RgbImage& image,
               std::string& error);

// The palette indices of an 8-bit picture (uncompressed or run-length encoded),
// rows from the top; pixels that a run-length picture skips hold index 0.
bool DecodeBmpIndices(const unsigned char* data, std::size_t size, BmpHeader& header,
                      std::vector<unsigned char>& indices, std::string& error);

}  // namespace pictures
