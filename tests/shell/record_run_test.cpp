/*
 * Records short runs to PNG files in a scratch directory and compares names, sizes, bytes, traces
 * and exit status. The fixture holds the options, run and settings that Record passes on, so a
 * test changes a member first and then records. The last test skips the files: it draws into a GL
 * test context and compares pixels of runs with and without extra draws.
 */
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
#include "director/scene_director.h"
#include "models/scene_stage.h"
#include "shell/picture_services.h"
#include "tests/support/gl_test_context.h"
#include "shell/run_loop.h"
#include "shell/trace_file.h"

namespace {

namespace fs = std::filesystem;

// A file that can't be opened reads as an empty string, so two missing files would compare equal;
// callers have to rule that out themselves.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Names come back without their directory and sorted. The directory must exist, else the iterator
// throws.
std::set<std::string> FileNames(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

// Width and height from a PNG file's header chunk.
std::pair<int, int> PngSize(const std::string& bytes) {
    // PNG stores numbers with the high byte first. The casts matter where char is signed: a width
    // of 160 ends in the byte 0xA0, which would otherwise be read as -96.
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    // The 24 bytes are the signature (8), the chunk's length (4) and type (4), then width and
    // height (4 each). The size is tested first, so the reads at 16 to 23 stay inside the string.
    // The result -1, -1 matches no real picture.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {-1, -1};
    return {be32(16), be32(20)};
}

// Accepts each cue and frame without drawing, so that a run leaves nothing but its trace.
class NoShow : public shell::FrameShow {
public:
    bool PlayCue(const char*) override { return true; }
    bool Show(const director::SceneDirector&, long long) override { return true; }
};

class RecordRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files;
        // what an earlier process with the same id left behind is removed first.
        root = fs::temp_directory_path() / ("kxorb-record-test-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        run.seed = 77;
        // With every = 40 this gives files for frames 40, 80 and 120; the last ten frames of the
        // run leave none.
        run.frames = 130;
        run.clock = *countdown::ParseClock("2024-03-01 12:00:00.00");
        options.width = 160;
        options.height = 120;
        options.every = 40;
    }
    void TearDown() override { fs::remove_all(root); }

    int Record(const fs::path& dir, const std::string& trace = "") {
        // A copy takes the directory and trace, so one call's paths don't carry over to the next.
        shell::RecordOptions o = options;
        o.directory = dir.string();
        o.traceFile = trace;
        return shell::RunRecording(o, run, settings);
    }

    fs::path root;
    shell::RecordOptions options;
    shell::HeadlessRun run;
    config::Settings settings;
};

TEST_F(RecordRunTest, WritesEveryKthFrameNumberedFromOne) {
    // SetUp creates only the root, so the recording has to make both levels of this path.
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
    // Without this an empty directory would pass, as the loop below would compare nothing.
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
    const fs::path headlessTrace = root / "headless.jsonl";
    {
        // The same run without the recorder: seed, frames, clock and settings are the fixture's,
        // while the pictures come from a library and nothing is drawn.
        shell::LibraryPictures pictures(settings);
        ASSERT_TRUE(pictures.LoadFirstPicture());
        director::SceneDirector director(pictures, settings, director::RunStart{run.seed});
        NoShow show;
        shell::TraceFile file;
        ASSERT_TRUE(file.Open(headlessTrace.string()));
        shell::RunLoop loop(director, show, &file);
        shell::RunFrames(loop, run);
        // The trace is closed before it is read back, so that buffered lines have reached the
        // file.
        ASSERT_TRUE(file.Close());
    }
    EXPECT_EQ(ReadAll(trace), ReadAll(headlessTrace));
    EXPECT_FALSE(ReadAll(trace).empty());
}

TEST_F(RecordRunTest, UnusableDirectoryOrTraceEndsWithStatusOne) {
    const fs::path blocker = root / "a-file";
    // The temporary stream closes at the end of this statement, so the plain file is in place
    // before the first recording.
    std::ofstream(blocker) << "x";
    EXPECT_EQ(Record(blocker / "frames"), 1) << "directory under a plain file";
    EXPECT_EQ(Record(blocker), 1) << "the directory is a plain file";
    // This directory can be created, so the status comes from the trace alone.
    EXPECT_EQ(Record(root / "ok", (blocker / "trace").string()), 1) << "trace under a plain file";
    // Changes the fixture's own options, which all later Record calls in this test would copy.
    options.every = 0;
    EXPECT_EQ(Record(root / "ok"), 1) << "every 0";
}

// A show that draws a frame, and draws once more after it as an expose of the
// window would, when asked to; it keeps every third frame's pixels.
class ExposedShow : public shell::FrameShow {
public:
    // Stage and context are held by reference and must outlive the show.
    ExposedShow(models::SceneStage& stage, support::GlTestContext& gl, bool exposeAfterEachFrame)
        : stage_(stage), gl_(gl), expose_(exposeAfterEachFrame) {}
    bool PlayCue(const char*) override { return true; }
    bool Show(const director::SceneDirector& director, long long frame) override {
        models::FrameOverlay overlay;
        overlay.countdownLine = director.CountdownLine();
        // Frames that aren't kept are not drawn here, so a run without exposes draws one frame in
        // three, and one with exposes draws each frame at least once. The pixels are read before
        // the extra draw, so both runs keep the result of the same call.
        if (frame % 3 == 0) {
            stage_.DrawFrame(director.GetScene(), overlay);
            frames.push_back(gl_.Frame());
        }
        if (expose_) stage_.DrawFrame(director.GetScene(), overlay);
        return true;
    }
    // Entry i holds frame 3 * (i + 1), as frames count from 1: the first entry is frame 3.
    std::vector<std::vector<std::uint8_t>> frames;

private:
    models::SceneStage& stage_;
    support::GlTestContext& gl_;
    bool expose_;
};

// An expose between two frames draws the frame again and must change
// nothing that follows: the run records the same frames with and without.
TEST(RecordExposeTest, ADrawBetweenFramesChangesNoLaterFrame) {
    support::GlTestContext gl(160, 100);
    // Stage, pictures, director and loop are built anew for each run, but the GL context is
    // shared, so state that one run leaves in it reaches the next.
    auto record = [&](std::uint32_t seed, director::EpisodeOnDemand episode, bool expose) {
        const config::Settings settings;
        models::SceneStage stage(settings, 160, 100);
        std::string error;
        EXPECT_TRUE(stage.LoadFirstPicture(error)) << error;
        shell::StagePictures pictures(stage, settings, pictures::DecodeWait::kUntilDone);
        director::SceneDirector director(pictures, settings, director::RunStart{seed, episode});
        ExposedShow show(stage, gl, expose);
        shell::RunLoop loop(director, show, nullptr);
        shell::HeadlessRun run;
        run.seed = seed;
        run.frames = 1500;
        run.clock = countdown::LocalTime{2026, 12, 31, 23, 58, 0, 0};
        shell::RunFrames(loop, run);
        return show.frames;
    };
    // The last two runs share a seed and differ only in the episode asked for.
    const struct {
        std::uint32_t seed;
        director::EpisodeOnDemand episode;
    } kRuns[] = {{7, director::EpisodeOnDemand::kNone},
                 {543, director::EpisodeOnDemand::kNone},
                 {5, director::EpisodeOnDemand::kGunner},
                 {5, director::EpisodeOnDemand::kRival}};
    for (const auto& r : kRuns) {
        SCOPED_TRACE(testing::Message() << "seed " << r.seed << ", episode " << static_cast<int>(r.episode));
        const auto plain = record(r.seed, r.episode, false);
        const auto exposed = record(r.seed, r.episode, true);
        ASSERT_EQ(plain.size(), exposed.size());
        // 1500 frames give at most 500 kept ones; the bound fails a run that stopped early, which
        // would otherwise match its equally short twin.
        ASSERT_GT(plain.size(), 400u);
        // Comparing inside ASSERT_TRUE keeps whole pixel buffers out of the failure message, and
        // the first difference ends the test.
        for (std::size_t i = 0; i < plain.size(); ++i) ASSERT_TRUE(plain[i] == exposed[i]) << "frame " << 3 * (i + 1);
    }
}

}  // namespace
