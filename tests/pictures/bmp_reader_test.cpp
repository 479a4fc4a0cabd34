/*
 * Tests the BMP reader on files built in memory by BmpFixture: valid ones in each supported form,
 * ones with a single known fault, and ones cut or altered byte by byte. Decoded pictures are
 * compared with rows of letters that Colour turns into colours. A refused file must give a reason
 * and leave the image empty. The last test covers reading and writing RgbImage outside its bounds.
 */
#include "pictures/bmp_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/pictures/bmp_fixture.h"

namespace pictures {
namespace {

const Rgb kBlack{0, 0, 0};
const Rgb kWhite{255, 255, 255};
// The three channels differ, so a mix-up of red and blue would show.
const Rgb kRed{200, 10, 20};
const Rgb kTeal{0, 128, 128};
const Rgb kGold{250, 200, 40};

// Expected pictures are written as letters, top row first.
Rgb Colour(char c) {
    switch (c) {
        case '.': return kBlack;
        case 'W': return kWhite;
        case 'R': return kRed;
        case 'T': return kTeal;
        case 'G': return kGold;
    }
    // A mistyped letter fails the test instead of quietly passing as black.
    ADD_FAILURE() << "no colour for " << c;
    return kBlack;
}

// The order matters: pixel data below refers to these by index, 0 black, 1 white, 2 red, 3 teal
// and 4 gold.
const std::vector<Rgb> kPalette = {kBlack, kWhite, kRed, kTeal, kGold};

struct DecodeCase {
    const char* what;
    BmpFixture bmp;
    std::vector<std::string> expected;
};

// Leaves coloursUsed at 0, so Bytes writes the palette's own size. The 24-bit cases pass an empty
// palette.
BmpFixture Fixture(std::int32_t w, std::int32_t h, std::uint16_t bits, std::uint32_t compression,
                   std::vector<unsigned char> data, std::vector<Rgb> palette = kPalette) {
    BmpFixture f;
    f.width = w;
    f.height = h;
    f.bitsPerPixel = bits;
    f.compression = compression;
    f.palette = std::move(palette);
    f.pixelData = std::move(data);
    return f;
}

std::vector<Rgb> Palette16() {
    std::vector<Rgb> p = kPalette;
    // Fills up the table to the 16 entries a 4-bit index can reach; the added ones are black.
    p.resize(16, kBlack);
    return p;
}

void ExpectImage(const RgbImage& image, const std::vector<std::string>& expected) {
    // The size checks are fatal, so the loop cannot index past the expected rows. They end only
    // this helper, not the test that called it.
    ASSERT_EQ(image.height, static_cast<int>(expected.size()));
    ASSERT_EQ(image.width, static_cast<int>(expected[0].size()));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            EXPECT_EQ(image.Pixel(x, y), Colour(expected[y][x])) << "pixel " << x << ", " << y;
        }
    }
}

TEST(DecodeBmp, DecodesEveryStoredForm) {
    // Two traces. In the delta case, one red pixel at the bottom left moves the position to x 1;
    // the delta goes 1 right and 2 up, and gold lands at the top right. In the 4-bit case, 0x12
    // 0x30 gives the indices 1, 2, 3, so W R T in the bottom row, and the last nibble is padding.
    // The 1-bit byte 0xA0 starts with the bits 101, giving W.W.
    const std::vector<DecodeCase> cases = {
        // Run-length: rows run from the bottom; runs, literals (odd ones padded),
        // end of line, a delta that skips pixels (left at colour 0), end of bitmap.
        {"rle8 runs and literals",
         Fixture(5, 3, 8, kBiRle8,
                 {2, 2, 3, 1,                    // bottom row: R R W W W
                  0, 0,                          // end of line
                  0, 3, 3, 4, 3, 0, 2, 1,        // middle: literal T G T, then run W W
                  0, 0,
                  0, 2, 1, 0, 4, 4,              // top: skip one pixel, then G G G G
                  0, 1}),
         {".GGGG", "TGTWW", "RRWWW"}},
        {"rle8 delta across rows leaves colour 0 behind",
         Fixture(3, 3, 8, kBiRle8, {1, 2, 0, 2, 1, 2, 1, 4, 0, 1}),
         {"..G", "...", "R.."}},
        {"rle8 ends early: the rows not given stay colour 0",
         Fixture(2, 2, 8, kBiRle8, {2, 3, 0, 1}), {"..", "TT"}},
        // Uncompressed rows are padded to four bytes.
        {"8-bit bottom-up", Fixture(3, 2, 8, kBiRgb, {2, 3, 4, 0, 1, 1, 2, 0}),
         {"WWR", "RTG"}},
        {"8-bit top-down", Fixture(3, -2, 8, kBiRgb, {2, 3, 4, 0, 1, 1, 2, 0}),
         {"RTG", "WWR"}},
        {"4-bit, high nibble first, odd width",
         Fixture(3, 2, 4, kBiRgb, {0x12, 0x30, 0, 0, 0x44, 0x20, 0, 0}, Palette16()),
         {"GGR", "WRT"}},
        {"1-bit", Fixture(3, 1, 1, kBiRgb, {0xA0, 0, 0, 0}, {kBlack, kWhite}), {"W.W"}},
        {"24-bit blue-green-red, rows padded",
         Fixture(2, 2, 24, kBiRgb,
                 {20, 10, 200, 128, 128, 0, 0, 0,      // bottom: R T
                  255, 255, 255, 40, 200, 250, 0, 0},  // top: W G
                 {}),
         {"WG", "RT"}},
        {"24-bit top-down", Fixture(1, -2, 24, kBiRgb, {0, 0, 0, 0, 255, 255, 255, 0}, {}),
         {".", "W"}},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<unsigned char> bytes = c.bmp.Bytes();
        RgbImage image;
        std::string error;
        ASSERT_TRUE(DecodeBmp(bytes.data(), bytes.size(), image, error)) << error;
        ExpectImage(image, c.expected);
    }
}

TEST(DecodeBmp, ReadsTheStoredHeader) {
    const std::vector<unsigned char> bytes =
        Fixture(5, 3, 8, kBiRle8, {5, 1, 0, 0, 5, 1, 0, 0, 5, 1, 0, 1}).Bytes();
    BmpHeader header;
    std::string error;
    ASSERT_TRUE(ReadBmpHeader(bytes.data(), bytes.size(), header, error)) << error;
    EXPECT_EQ(header.infoSize, 40u);
    EXPECT_EQ(header.width, 5);
    EXPECT_EQ(header.height, 3);
    EXPECT_EQ(header.bitsPerPixel, 8);
    EXPECT_EQ(header.compression, kBiRle8);
    // Run-length files store the length of their data, here 12 bytes.
    EXPECT_EQ(header.imageSize, 12u);
    EXPECT_EQ(header.pixelOffset, 14u + 40u + 4u * 5u);
    EXPECT_EQ(header.palette, kPalette);

    std::vector<unsigned char> indices;
    // Needs the header filled by ReadBmpHeader above. Three runs of five pixels give 15 indices,
    // all 1.
    ASSERT_TRUE(DecodeBmpIndices(bytes.data(), bytes.size(), header, indices, error)) << error;
    EXPECT_EQ(indices, std::vector<unsigned char>(15, 1));
}

struct BadCase {
    const char* what;
    std::vector<unsigned char> bytes;
    // Matched as a substring, so a case passes only if the file is refused for the intended fault
    // and not for another one.
    const char* reason;  // part of the error message
};

// Works on its own copy, so the same good file serves many cases. The length never changes, and
// at() throws if a replacement would run past the end.
std::vector<unsigned char> With(std::vector<unsigned char> bytes, std::size_t at,
                                std::vector<unsigned char> replacement) {
    for (std::size_t i = 0; i < replacement.size(); ++i) bytes.at(at + i) = replacement[i];
    return bytes;
}

std::vector<unsigned char> Cut(std::vector<unsigned char> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

TEST(DecodeBmp, RefusesMalformedInput) {
    // The file that most cases damage: a run of four 1s, end of line, a run of four 2s, end of
    // bitmap. It has 74 bytes of headers and colour table and 8 of pixel data, 82 in all.
    const BmpFixture rle = Fixture(4, 2, 8, kBiRle8, {4, 1, 0, 0, 4, 2, 0, 1});
    const std::vector<unsigned char> good = rle.Bytes();
    // Field positions count from here: width at 4, height at 8, planes at 12, bits at 14,
    // compression at 16 and image size at 20.
    const std::size_t info = BmpFixture::kInfoStart;
    const std::size_t pixels = good.size() - rle.pixelData.size();
    // Pixel index 3 points past a table of two colours.
    BmpFixture tooFewColours = Fixture(2, 1, 8, kBiRgb, {0, 3, 0, 0}, {kBlack, kWhite});
    BmpFixture topDownRle = rle;
    topDownRle.height = -2;
    // One bit can address two colours, but the table holds three.
    BmpFixture wideTable = Fixture(2, 1, 1, kBiRgb, {0, 0, 0, 0}, {kBlack, kWhite, kRed});

    // The replaced numbers are low byte first. Width {0, 0, 1, 0} is 65536; offset 60 falls inside
    // the colour table, which spans 54 to 74; offset {0, 1, 0, 0} is 256, beyond the 82 bytes. An
    // image size of 9 is one more than the data present. Writing {0, 0} at pixels + 6 turns the
    // end-of-bitmap mark into an end of line.
    const std::vector<BadCase> cases = {
        // Headers.
        {"empty", {}, "too short"},
        {"not BM", With(good, 0, {'P', 'K'}), "does not start"},
        {"core header", With(good, info, {12, 0, 0, 0}), "OS/2"},
        {"odd info size", With(good, info, {41, 0, 0, 0}), "info header size"},
        {"zero width", With(good, info + 4, {0, 0, 0, 0}), "no pixels"},
        {"negative width", With(good, info + 4, {0xff, 0xff, 0xff, 0xff}), "no pixels"},
        {"zero height", With(good, info + 8, {0, 0, 0, 0}), "no pixels"},
        {"huge", With(good, info + 4, {0, 0, 1, 0}), "too large"},
        {"two planes", With(good, info + 12, {2, 0}), "one plane"},
        {"16 bits", With(good, info + 14, {16, 0}), "bits per pixel"},
        {"bitfields", With(good, info + 16, {3, 0, 0, 0}), "compression"},
        {"rle8 at 4 bits", With(good, info + 14, {4, 0}), "needs 8 bits"},
        {"top-down rle", topDownRle.Bytes(), "top-down"},
        {"colour table larger than the depth", wideTable.Bytes(), "larger than the bit depth"},
        {"colour table cut", Cut(good, info + 40 + 6), "colour table is truncated"},
        {"offset into the colour table", With(good, BmpFixture::kPixelOffsetField, {60, 0, 0, 0}),
         "overlaps"},
        {"offset past the end", With(good, BmpFixture::kPixelOffsetField, {0, 1, 0, 0}),
         "beyond the end"},
        // Pixel data.
        {"image size past the end", With(good, info + 20, {9, 0, 0, 0}), "truncated"},
        {"no end-of-bitmap mark", With(good, pixels + 6, {0, 0}), "end-of-bitmap"},
        {"run overflows its row", With(good, pixels, {5}), "overflows its row"},
        {"literal overflows its row", With(good, pixels, {0, 5, 1, 1}), "overflows its row"},
        {"literal cut short", With(good, pixels + 4, {0, 5}), "truncated"},
        {"delta right off the row", With(good, pixels, {0, 2, 5, 0}), "outside the picture"},
        {"delta above the top", With(good, pixels, {0, 2, 0, 3}), "outside the picture"},
        {"run past the last row",
         Fixture(4, 2, 8, kBiRle8, {4, 1, 0, 0, 4, 2, 0, 0, 1, 1, 0, 1}).Bytes(), "past the last row"},
        {"colour beyond the table", tooFewColours.Bytes(), "beyond the colour table"},
        {"uncompressed rows cut short",
         Cut(Fixture(3, 2, 8, kBiRgb, {1, 1, 1, 0, 1, 1, 1, 0}).Bytes(), pixels + 7),
         "truncated"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<unsigned char> bytes = c.bytes;  // exact size, so overreads are caught
        RgbImage image;
        // A leftover width, so the check below proves that a failed decode resets the image.
        image.width = 7;
        std::string error;
        EXPECT_FALSE(DecodeBmp(bytes.data(), bytes.size(), image, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << "error: " << error;
        EXPECT_EQ(image.width, 0);
        EXPECT_TRUE(image.pixels.empty());
    }
}

// Every prefix and every single-byte change of a valid file either decodes or
// fails with a reason; the checkers compiled in catch any access outside it.
TEST(DecodeBmp, SurvivesDamagedFiles) {
    // One file each for run-length, 4-bit and 24-bit data, so the damage reaches different
    // decoding paths.
    const std::vector<std::vector<unsigned char>> files = {
        Fixture(5, 3, 8, kBiRle8,
                {2, 2, 3, 1, 0, 0, 0, 3, 3, 4, 3, 0, 2, 1, 0, 0, 0, 2, 1, 0, 4, 4, 0, 1})
            .Bytes(),
        Fixture(3, 2, 4, kBiRgb, {0x12, 0x30, 0, 0, 0x44, 0x20, 0, 0}, Palette16()).Bytes(),
        Fixture(2, 2, 24, kBiRgb, {20, 10, 200, 128, 128, 0, 0, 0, 255, 255, 255, 40, 200, 250, 0, 0},
                {})
            .Bytes(),
    };
    // Small values include the run-length escape codes 0, 1 and 2; the others lie at the edges of
    // the signed and unsigned byte ranges.
    const unsigned char values[] = {0, 1, 2, 3, 0x7f, 0x80, 0xfe, 0xff};
    for (const auto& file : files) {
        for (std::size_t n = 0; n < file.size(); ++n) {
            // Copied to a vector of exactly n bytes, so reading past the cut is reading outside
            // the buffer. The lengths run from 0 to one short of the full file.
            const std::vector<unsigned char> prefix(file.begin(), file.begin() + static_cast<long>(n));
            RgbImage image;
            std::string error;
            if (!DecodeBmp(prefix.data(), prefix.size(), image, error)) {
                EXPECT_FALSE(error.empty()) << "prefix of " << n << " bytes";
            }
        }
        for (std::size_t at = 0; at < file.size(); ++at) {
            for (unsigned char v : values) {
                std::vector<unsigned char> damaged = file;
                damaged[at] = v;
                RgbImage image;
                std::string error;
                // Some changes still give a valid picture, for instance a different palette
                // colour, so success is allowed. Only the buffer size is then checked, three bytes
                // per pixel of whatever dimensions were decoded.
                if (DecodeBmp(damaged.data(), damaged.size(), image, error)) {
                    EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * image.height * 3);
                } else {
                    EXPECT_FALSE(error.empty()) << "byte " << at << " = " << int(v);
                }
            }
        }
    }
}

TEST(RgbImage, ReadsWhiteOutsideThePicture) {
    RgbImage image;
    image.Resize(2, 2, kTeal);
    image.SetPixel(1, 1, kRed);
    image.SetPixel(5, 5, kRed);  // ignored
    EXPECT_EQ(image.Pixel(1, 1), kRed);
    EXPECT_EQ(image.Pixel(0, 1), kTeal);
    // One point just past each of the four edges, then 5, 5, which was written to above and must
    // still read white rather than red.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {5, 5}}) {
        EXPECT_EQ(image.Pixel(x, y), kWhite) << x << ", " << y;
    }
}

}  // namespace
}  // namespace pictures
