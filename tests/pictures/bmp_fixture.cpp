/*
 * Builds a BMP file in memory: a 14-byte file header, a 40-byte info header, the colour table and
 * the pixel data as given. Nothing is checked, so a test can describe a broken file.
 */
#include "tests/pictures/bmp_fixture.h"

namespace pictures {

namespace {

// Low byte first, as BMP stores numbers; bits above the lowest 16 are dropped.
void Put16(std::vector<unsigned char>& out, std::uint32_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
    Put16(out, v & 0xffffu);
    Put16(out, v >> 16);
}

}  // namespace

std::vector<unsigned char> BmpFixture::Bytes() const {
    // Five colours, for example, put the pixels at 14 + 40 + 20 = 74.
    const std::uint32_t offset = 14 + 40 + 4 * static_cast<std::uint32_t>(palette.size());
    std::vector<unsigned char> out{'B', 'M'};
    Put32(out, offset + static_cast<std::uint32_t>(pixelData.size()));
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    // A negative height wraps to its two's complement, -2 becoming 0xfffffffe.
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, bitsPerPixel);
    Put32(out, compression);
    Put32(out, compression == kBiRle8 ? static_cast<std::uint32_t>(pixelData.size()) : 0);
    Put32(out, 2835);
    Put32(out, 2835);
    const std::uint32_t used = coloursUsed != 0 ? coloursUsed : static_cast<std::uint32_t>(palette.size());
    Put32(out, used);
    Put32(out, used);
    for (const Rgb& c : palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    out.insert(out.end(), pixelData.begin(), pixelData.end());
    return out;
}

}  // namespace pictures
