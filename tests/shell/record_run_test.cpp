#include "shell/record_run.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "countdown/simulated_clock.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> FileNames(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

// Width and height from a PNG file's header chunk.
std::pair<int, int> PngSize(const std::string& bytes) {
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {-1, -1};
    return {be32(16), be32(20)};
}

class RecordRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("kxorb-record-test-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        headless.seed = 77;
        headless.frames = 130;
        headless.clock = *countdown::ParseClock("2024-03-01 12:00:00.00");
        options.width = 160;
        options.height = 120;
        options.every = 40;
    }
    void TearDown() override { fs::remove_all(root); }

    int Record(const fs::path& dir, const std::string& trace = "") {
        shell::RecordOptions o = options;
        o.directory = dir.string();
        o.traceFile = trace;
        return shell::RunRecording(o, headless, settings);
    }

    fs::path root;
    shell::RecordOptions options;
    director::HeadlessOptions headless;
    director::SceneSettings settings;
};

TEST_F(RecordRunTest, WritesEveryKthFrameNumberedFromOne) {
    ASSERT_EQ(Record(root / "a" / "nested"), 0);
    EXPECT_EQ(FileNames(root / "a" / "nested"),
              (std::set<std::string>{"frame-000040.png", "frame-000080.png", "frame-000120.png"}));
    const std::string first = ReadAll(root / "a" / "nested" / "frame-000040.png");
    EXPECT_EQ(PngSize(first), std::make_pair(160, 120));
    // Frame 40 has the robot just arrived side-on, frame 80 facing the viewer.
    EXPECT_NE(first, ReadAll(root / "a" / "nested" / "frame-000080.png"));
}

TEST_F(RecordRunTest, SameSeedGivesTheSamePicturesByteForByte) {
    ASSERT_EQ(Record(root / "one"), 0);
    ASSERT_EQ(Record(root / "two"), 0);
    const std::set<std::string> names = FileNames(root / "one");
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(FileNames(root / "two"), names);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadAll(root / "one" / name), ReadAll(root / "two" / name));
    }
}

TEST_F(RecordRunTest, TraceOfARecordingIsTheHeadlessTraceOfTheSameRun) {
    const fs::path trace = root / "trace.jsonl";
    ASSERT_EQ(Record(root / "frames", trace.string()), 0);
    std::ostringstream headlessTrace;
    director::RunHeadless(headless, settings, headlessTrace);
    EXPECT_EQ(ReadAll(trace), headlessTrace.str());
    EXPECT_FALSE(headlessTrace.str().empty());
}

TEST_F(RecordRunTest, UnusableDirectoryOrTraceEndsWithStatusOne) {
    const fs::path blocker = root / "a-file";
    std::ofstream(blocker) << "x";
    EXPECT_EQ(Record(blocker / "frames"), 1) << "directory under a plain file";
    EXPECT_EQ(Record(blocker), 1) << "the directory is a plain file";
    EXPECT_EQ(Record(root / "ok", (blocker / "trace").string()), 1) << "trace under a plain file";
    options.every = 0;
    EXPECT_EQ(Record(root / "ok"), 1) << "every 0";
}

}  // namespace
