/*
 * Feeds DecodeJpegCorner files with known contents and checks the outcome, message, reported size
 * and corner it gives back. Tests mostly walk a table of cases: build the bytes with the fixture
 * helpers, write them to a scratch file, decode with a limit of 256, compare. Pictures the fixture
 * encodes whole are also checked pixel by pixel, against the same colour function that drew them.
 * Where decoding fails, the corner must come back empty and the message must match word for word.
 */
#include "pictures/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "jpeg_fixture.h"
#include "scratch_files.h"

namespace pictures {
namespace {

// JPEG at quality 100 without subsampling keeps flat blocks this close.
constexpr int kTolerance = 6;

// Compares each channel on its own. The unsigned char values are promoted to int before the
// subtraction, so 37 against 40 gives -3, then 3, and passes; 33 against 40 gives 7 and fails.
bool Near(Rgb got, Rgb want) {
    return std::abs(got.r - want.r) <= kTolerance && std::abs(got.g - want.g) <= kTolerance &&
           std::abs(got.b - want.b) <= kTolerance;
}

// The fixture stores only the red part of a grey picture, so the expected colour repeats that red
// three times: (16, 0) has red 53 and must decode to 53, 53, 53.
Rgb Grey(int x, int y) {
    const unsigned char v = BlockColour(x, y).r;
    return Rgb{v, v, v};
}

// Every pixel of the decoded corner against the colour written there.
void ExpectCorner(const RgbImage& corner, Rgb (*colour)(int, int)) {
    int wrong = 0;
    // The loops are bounded by the corner's own size, so an empty or short corner would pass with
    // nothing compared. Callers must assert the width and height first.
    for (int y = 0; y < corner.height; ++y) {
        for (int x = 0; x < corner.width; ++x) {
            // The order of the conditions matters: wrong goes up only for a pixel that is off, and
            // goes on counting after the fifth, while only the first five are printed. A shifted
            // picture then gives a short report and a true total.
            if (!Near(corner.Pixel(x, y), colour(x, y)) && ++wrong <= 5) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(corner.Pixel(x, y).r)
                              << "," << int(corner.Pixel(x, y).g) << "," << int(corner.Pixel(x, y).b);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(DecodeJpegCorner, GivesTheTopLeftCornerAtNaturalSize) {
    using Kind = JpegFixture::Kind;
    struct Case {
        const char* what;
        int width, height;
        Kind kind;
        bool progressive;
        int cornerWidth, cornerHeight;
    };
    // The last two numbers are the expected corner, each side being the smaller of the picture's
    // side and 256: 1000 x 40 gives 256 x 40, and 30 x 700 gives 30 x 256.
    const Case cases[] = {
        // Smaller than the corner: all of it, nothing added.
        {"100 x 80", 100, 80, Kind::kRgb, false, 100, 80},
        {"one pixel", 1, 1, Kind::kRgb, false, 1, 1},
        {"exactly 256 x 256", 256, 256, Kind::kRgb, false, 256, 256},
        // Larger: cut, never scaled; columns past 256 are cropped away.
        {"400 x 300", 400, 300, Kind::kRgb, false, 256, 256},
        {"wide and low", 1000, 40, Kind::kRgb, false, 256, 40},
        {"narrow and tall", 30, 700, Kind::kRgb, false, 30, 256},
        {"progressive 300 x 200", 300, 200, Kind::kRgb, true, 256, 200},
        // Other colour models come out as RGB.
        {"grey 60 x 40", 60, 40, Kind::kGrey, false, 60, 40},
        {"grey 270 x 20", 270, 20, Kind::kGrey, false, 256, 20},
        {"Adobe CMYK 64 x 48", 64, 48, Kind::kCmyk, false, 64, 48},
    };
    ScratchFiles files;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JpegFixture fixture;
        fixture.width = c.width;
        fixture.height = c.height;
        fixture.kind = c.kind;
        fixture.progressive = c.progressive;
        // One function both draws the picture and predicts the result, so the two cannot drift
        // apart. Grey returns its value in red as well, which is the part the fixture stores.
        Rgb (*colour)(int, int) = c.kind == Kind::kGrey ? Grey : BlockColour;
        fixture.colour = colour;
        const std::string path = files / "picture.jpg";
        fixture.Write(path);

        RgbImage corner;
        const JpegResult result = DecodeJpegCorner(path, 256, corner);
        ASSERT_EQ(result.outcome, JpegOutcome::kDecoded) << result.message;
        EXPECT_EQ(result.message, "");
        EXPECT_EQ(result.warnings, 0);
        // The result carries the size of the whole picture, not of the corner: the 400 x 300 case
        // reports 400 and 300 beside a 256 x 256 corner.
        EXPECT_EQ(result.width, c.width);
        EXPECT_EQ(result.height, c.height);
        // Asserted rather than expected, because ExpectCorner relies on these sizes for its
        // bounds.
        ASSERT_EQ(corner.width, c.cornerWidth);
        ASSERT_EQ(corner.height, c.cornerHeight);
        ExpectCorner(corner, colour);
    }
}

TEST(DecodeJpegCorner, KeepsATruncatedPicture) {
    JpegFixture fixture;
    fixture.width = 300;
    fixture.height = 300;
    fixture.colour = BlockColour;
    std::vector<unsigned char> bytes = fixture.Bytes();
    // Keeps the first 40 percent of the file. Multiplying comes first because 4 / 10 alone is 0 in
    // integer arithmetic and would leave an empty file.
    bytes.resize(bytes.size() * 4 / 10);
    ScratchFiles files;
    WriteBytes(files / "cut.jpg", bytes);

    RgbImage corner;
    const JpegResult result = DecodeJpegCorner(files / "cut.jpg", 256, corner);
    ASSERT_EQ(result.outcome, JpegOutcome::kDecoded) << result.message;
    EXPECT_GT(result.warnings, 0);
    ASSERT_EQ(corner.width, 256);
    ASSERT_EQ(corner.height, 256);
    // The rows before the cut are the picture's own.
    for (int x = 0; x < 256; x += 15) {
        // Row 10 lies in the top row of blocks, which a baseline file stores first and so well
        // before the cut. Steps of 15 columns, from 0 to 255, touch each of the 16 blocks across
        // the corner at least once.
        EXPECT_TRUE(Near(corner.Pixel(x, 10), BlockColour(x, 10))) << "column " << x;
    }
}

// The files stay tiny: a 16 x 16 picture is encoded and only the size in its frame header is
// changed. What is tested is how the decoder reacts to the claimed size, before or without the
// data to match it.
TEST(DecodeJpegCorner, HugeHeaders) {
    struct Case {
        const char* what;
        bool progressive;
        unsigned side;
        JpegOutcome outcome;
        const char* message;
    };
    const Case cases[] = {
        // One scan: only the corner's rows are decoded, the missing data
        // reads as damage.
        {"baseline 60000 x 60000", false, 60000, JpegOutcome::kDecoded, ""},
        // Several scans: the whole picture's coefficients would be needed
        // first (about 20 GB here). Nothing is wrong with such a picture: it
        // is too large, not rejected.
        {"progressive 60000 x 60000", true, 60000, JpegOutcome::kTooLarge,
         "Picture too large to decode: 60000 x 60000 pixels in several scans"},
        {"progressive 9000 x 9000", true, 9000, JpegOutcome::kTooLarge,
         "Picture too large to decode: 9000 x 9000 pixels in several scans"},
    };
    ScratchFiles files;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JpegFixture fixture;
        fixture.progressive = c.progressive;
        std::vector<unsigned char> bytes = fixture.Bytes();
        PatchFrameSize(bytes, c.side, c.side);
        WriteBytes(files / "huge.jpg", bytes);

        RgbImage corner;
        const JpegResult result = DecodeJpegCorner(files / "huge.jpg", 256, corner);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.message, c.message);
        // The size is reported for pictures that are too large as well, though no corner is
        // decoded for them.
        EXPECT_EQ(result.width, static_cast<int>(c.side));
        if (c.outcome == JpegOutcome::kDecoded) {
            EXPECT_GT(result.warnings, 0);
            EXPECT_EQ(corner.width, 256);
            EXPECT_EQ(corner.height, 256);
        } else {
            EXPECT_EQ(corner.width, 0);
        }
    }
}

// The accepted side of the limit: exactly kMaxScans scans must still decode. The case with
// kMaxScans + 1 in the next test holds the other side, so a change of the comparison by one fails
// one of the two.
TEST(DecodeJpegCorner, ScansUpToTheBoundAreDecoded) {
    ScratchFiles files;
    WriteBytes(files / "scans.jpg", EmptyScansJpeg(64, kMaxScans));
    RgbImage corner;
    const JpegResult result = DecodeJpegCorner(files / "scans.jpg", 256, corner);
    EXPECT_EQ(result.outcome, JpegOutcome::kDecoded) << result.message;
    EXPECT_EQ(corner.width, 64);
    EXPECT_EQ(corner.height, 64);
}

TEST(DecodeJpegCorner, RejectsWhatIsNoPicture) {
    JpegFixture fixture;
    const std::vector<unsigned char> good = fixture.Bytes();
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* message;  // libjpeg's own text
    };
    // The 30 bytes of the cut file hold the start marker (2 bytes) and the JFIF segment (18), and
    // end inside the table that follows, so no frame header is ever reached.
    const Case cases[] = {
        {"a PNG signature", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13},
         "Not a JPEG file: starts with 0x89 0x50"},
        {"text", {'h', 'e', 'l', 'l', 'o'}, "Not a JPEG file: starts with 0x68 0x65"},
        {"an empty file", {}, "Empty input file"},
        {"cut inside the header", std::vector<unsigned char>(good.begin(), good.begin() + 30),
         "JPEG datastream contains no image"},
        // More scans than any encoder writes: given up at the first one past
        // the bound, long before the thousandth.
        {"one scan past the bound", EmptyScansJpeg(64, kMaxScans + 1),
         "Corrupt JPEG data: more than 64 scans"},
        {"a thousand empty scans of a large frame", EmptyScansJpeg(2048, 1000),
         "Corrupt JPEG data: more than 64 scans"},
    };
    ScratchFiles files;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(files / "bad.jpg", c.bytes);
        RgbImage corner;
        // Starts with a filled corner, so that the checks below show a failed decode empties it
        // rather than leaving the caller with an earlier picture.
        corner.Resize(5, 5, Rgb{1, 2, 3});
        const JpegResult result = DecodeJpegCorner(files / "bad.jpg", 256, corner);
        EXPECT_EQ(result.outcome, JpegOutcome::kRejected);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(corner.width, 0);
        EXPECT_TRUE(corner.pixels.empty());
    }
}

TEST(DecodeJpegCorner, AFileThatCannotBeReadIsNotARejectedPicture) {
    ScratchFiles files;
    std::filesystem::create_directory(files / "folder.jpg");
    // A FIFO with no writer, as when a listed picture is replaced by one:
    // opening it to read would wait for a writer for ever.
    ASSERT_EQ(mkfifo((files / "fifo.jpg").c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {"missing", files / "gone.jpg", "Cannot open: No such file or directory"},
        {"a directory", files / "folder.jpg", "Not a regular file"},
        {"a FIFO", files / "fifo.jpg", "Not a regular file"},
    };
    // The decode runs on the test's own thread with no time limit, so a decoder that waited on the
    // FIFO would hang here instead of failing an expectation.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RgbImage corner;
        const JpegResult result = DecodeJpegCorner(c.path, 256, corner);
        EXPECT_EQ(result.outcome, JpegOutcome::kUnreadable);
        EXPECT_EQ(result.message, c.reason);
        EXPECT_EQ(corner.width, 0);
    }
}

}  // namespace
}  // namespace pictures
