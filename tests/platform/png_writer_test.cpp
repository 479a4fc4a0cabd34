/*
 * Writes small generated pictures with platform::WritePng into a temporary directory and judges
 * the files in two ways: decoded through libpng to compare pixels, and as raw bytes to compare
 * whole files. The fixture makes that directory before each test and removes it afterwards, so
 * nothing carries over between tests. Besides the good writes, the tests pin down the refusals:
 * the returned false, the wording of the error, and what is left on disk.
 */
#include "platform/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Stays 0 x 0 with no pixels when the file can't be opened as a PNG, so the size checks of the
// caller fail too.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // top row first
};

// The file as any PNG reader sees it, through libpng's simplified API.
Decoded ReadPng(const fs::path& path) {
    png_image image{};
    // libpng refuses an image struct whose version isn't set; the other fields must start as zero.
    image.version = PNG_IMAGE_VERSION;
    Decoded out;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        // ADD_FAILURE records the failure and goes on, which a function returning a value needs:
        // the ASSERT macros only work in void ones.
        ADD_FAILURE() << path << ": " << image.message;
        return out;
    }
    // Must come before PNG_IMAGE_SIZE, which works out the buffer from the format: 3 bytes a pixel
    // here, so 67 x 31 gives 6231.
    image.format = PNG_FORMAT_RGB;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without padding, top row first, the layout Picture
    // makes.
    if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) {
        ADD_FAILURE() << path << ": " << image.message;
    }
    return out;
}

// A missing file reads as an empty string, so two missing files would compare equal.
std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PngWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's
        // directory.
        dir = fs::temp_directory_path() / ("kxorb-png-test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A picture whose every pixel differs from its neighbours, with long
    // runs too (the left half of each row is one colour), so both the
    // filter and the run-length coding have work to do.
    static std::vector<std::uint8_t> Picture(int width, int height) {
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                std::uint8_t* p = rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
                // Rounds down: at width 67, columns 0 to 32 are plain and 33 to 66 vary.
                const bool plain = x < width / 2;
                // The casts wrap modulo 256: x = 66, y = 30 gives 492, stored as 236.
                p[0] = static_cast<std::uint8_t>(plain ? 10 : x * 7 + y);
                p[1] = static_cast<std::uint8_t>(plain ? 20 : y * 13);
                // Blue follows y in the plain half, so rows differ there as well and a wrong row
                // order shows.
                p[2] = static_cast<std::uint8_t>(plain ? y : (x ^ y) * 3);
            }
        }
        return rgb;
    }
    // Row y moves to height - 1 - y: of 31 rows, 0 goes to 30 and 15 stays. The buffer must hold
    // width x height x 3 bytes.
    static std::vector<std::uint8_t> Flipped(const std::vector<std::uint8_t>& rgb, int width, int height) {
        const std::size_t row = static_cast<std::size_t>(width) * 3;
        std::vector<std::uint8_t> out(rgb.size());
        for (int y = 0; y < height; ++y) {
            std::copy_n(rgb.begin() + static_cast<std::ptrdiff_t>(row * y), row,
                        out.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y)));
        }
        return out;
    }

    fs::path dir;
};

TEST_F(PngWriterTest, ReadsBackTheSamePixelsTopRowFirstFromEitherRowOrder) {
    constexpr int kWidth = 67;  // rows of 201 bytes: no row starts on a word
    constexpr int kHeight = 31;
    const std::vector<std::uint8_t> picture = Picture(kWidth, kHeight);
    const struct {
        const char* name;
        platform::RowOrder order;
        std::vector<std::uint8_t> buffer;
    } cases[] = {
        {"top.png", platform::RowOrder::kTopFirst, picture},
        {"bottom.png", platform::RowOrder::kBottomFirst, Flipped(picture, kWidth, kHeight)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        ASSERT_TRUE(platform::WritePng((dir / c.name).string(), kWidth, kHeight, c.buffer, error, c.order))
            << error;
        const Decoded back = ReadPng(dir / c.name);
        EXPECT_EQ(back.width, kWidth);
        EXPECT_EQ(back.height, kHeight);
        EXPECT_TRUE(back.rgb == picture);
    }
    // The row order of the input must leave no trace in the file, not just in the pixels.
    EXPECT_EQ(Bytes(dir / "top.png"), Bytes(dir / "bottom.png"));
}

TEST_F(PngWriterTest, TheSamePixelsGiveTheSameBytes) {
    const std::vector<std::uint8_t> picture = Picture(120, 90);
    std::string error;
    ASSERT_TRUE(platform::WritePng((dir / "a.png").string(), 120, 90, picture, error)) << error;
    ASSERT_TRUE(platform::WritePng((dir / "b.png").string(), 120, 90, picture, error)) << error;
    // Without this, two unwritten files would pass the comparison below.
    EXPECT_FALSE(Bytes(dir / "a.png").empty());
    EXPECT_EQ(Bytes(dir / "a.png"), Bytes(dir / "b.png"));
}

TEST_F(PngWriterTest, RefusesAMismatchedBufferAndAnUnwritablePath) {
    const std::vector<std::uint8_t> picture = Picture(8, 8);
    std::string error;
    // 8 x 8 pixels are 192 bytes, while 8 x 9 needs 216.
    EXPECT_FALSE(platform::WritePng((dir / "short.png").string(), 8, 9, picture, error));
    EXPECT_NE(error.find("pixel count"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir / "short.png"));
    // Cleared so that the text looked for below can only come from the second call.
    error.clear();
    // The directory "missing" is never made, and the writer is expected to fail rather than create
    // it.
    EXPECT_FALSE(platform::WritePng((dir / "missing" / "x.png").string(), 8, 8, picture, error));
    EXPECT_NE(error.find("missing/x.png"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// A recording goes into a directory someone else may write to: whatever
// was put there under a frame's name, the writer never writes through it.
// A regular file (an earlier recording's frame, or a hard link to a file of
// someone's) is replaced by a new file, the other name keeping its content;
// anything else is left as it is and refused with one line naming it.
TEST_F(PngWriterTest, NeverWritesThroughWhatIsInTheFramesPlace) {
    const std::vector<std::uint8_t> picture = Picture(8, 8);
    const fs::path target = dir / "target.txt";
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything links to it.
    const auto writeTarget = [&] { std::ofstream(target) << "keep me"; };
    struct Case {
        const char* what;
        std::function<void(const fs::path& frame)> place;
        bool written;
    };
    // Each place function expects the frame's name to be free. The links catch a writer that opens
    // the name and follows it: to the target's content, or to a new nowhere.png.
    const Case cases[] = {
        {"nothing", [](const fs::path&) {}, true},
        {"an earlier frame", [&](const fs::path& frame) { std::ofstream(frame) << "old frame"; }, true},
        {"a hard link to another file", [&](const fs::path& frame) { fs::create_hard_link(target, frame); }, true},
        {"a symbolic link to another file", [&](const fs::path& frame) { fs::create_symlink(target, frame); }, false},
        {"a symbolic link to nowhere",
         [&](const fs::path& frame) { fs::create_symlink(dir / "nowhere.png", frame); }, false},
        {"a directory", [](const fs::path& frame) { fs::create_directory(frame); }, false},
        {"a FIFO", [](const fs::path& frame) { ASSERT_EQ(mkfifo(frame.c_str(), 0600), 0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written afresh for each case, so damage done in one isn't reported again in the next.
        writeTarget();
        const fs::path frame = dir / "frame-000001.png";
        c.place(frame);
        std::string error;
        const bool written = platform::WritePng(frame.string(), 8, 8, picture, error);
        EXPECT_EQ(written, c.written) << error;
        // Checked after refusals and successes alike. With the hard link, truncating the frame in
        // place would change this file too, since both names share one.
        EXPECT_EQ(Bytes(target), "keep me");
        EXPECT_FALSE(fs::exists(dir / "nowhere.png"));
        if (written) {
            // symlink_status looks at the name itself; plain status would follow a link and report
            // its target.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(frame)));
            EXPECT_EQ(ReadPng(frame).width, 8);
        } else {
            EXPECT_EQ(error, frame.string() + ": already there and not a regular file (a link, say); not replaced");
        }
        // Frees the name for the next case whatever kind of thing holds it; a symbolic link is
        // removed itself, not what it points to.
        fs::remove_all(frame);
    }
}

}  // namespace
