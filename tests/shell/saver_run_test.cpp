#include "shell/saver_run.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "countdown/simulated_clock.h"
#include "shell/headless_run.h"
#include "shell/picture_services.h"
#include "shell/run_loop.h"
#include "shell/trace_file.h"
#include "tests/support/gl_test_context.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A window as far as the run can tell: it draws every frame it is handed, as
// the saver's window does, and keeps their numbers and pixels.
class DrawingHost : public shell::RunHost {
public:
    explicit DrawingHost(support::GlTestContext& gl) : gl_(gl) {}
    bool ShowFrame(long long frame) override {
        run->Draw(0);
        shown.push_back(frame);
        last = gl_.Frame();
        return true;
    }
    shell::SaverRun* run = nullptr;
    std::vector<long long> shown;
    std::vector<std::uint8_t> last;

private:
    support::GlTestContext& gl_;
};

class NoShow : public shell::FrameShow {
public:
    bool PlayCue(const char*) override { return true; }
    bool Show(const director::SceneDirector&, long long) override { return true; }
};

class SaverRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("kxorb-saver-run-test-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // The trace run of the same seed, clock and frame period: what every
    // host's run must step.
    std::string HeadlessTrace(const shell::RunSpec& spec, long long frames, const config::Settings& settings) {
        const fs::path path = root / "headless.jsonl";
        shell::LibraryPictures pictures(settings);
        EXPECT_TRUE(pictures.LoadFirstPicture());
        director::SceneDirector director(pictures, settings, director::RunStart{spec.seed, spec.episode});
        NoShow show;
        shell::TraceFile file;
        EXPECT_TRUE(file.Open(path.string()));
        shell::RunLoop loop(director, show, &file);
        shell::HeadlessRun run;
        run.seed = spec.seed;
        run.frames = frames;
        run.clock = *spec.clock;
        run.frameMicros = spec.frameMicros;
        shell::RunFrames(loop, run);
        EXPECT_TRUE(file.Close());
        return ReadAll(path);
    }

    fs::path root;
};

// A window's run with --clock and --frames N steps on the simulated clock,
// one frame period a frame, exactly as the trace run and the recorder do,
// and holds frame N: asked for more frames, it steps no further and the
// frame shown stays N. A release date still to come counts from the run's
// clock, not from today's.
TEST_F(SaverRunTest, AWindowRunHoldsFrameNOnTheRunsClock) {
    support::GlTestContext gl(160, 100);
    config::Settings settings;
    settings.sound = false;
    settings.countDown = true;
    settings.relYear = "2031";
    const struct {
        std::uint32_t seed;
        director::EpisodeOnDemand episode;
        long long holdAt;
    } kRuns[] = {
        {20, director::EpisodeOnDemand::kNone, 150},
        {7, director::EpisodeOnDemand::kNone, 900},
        {5, director::EpisodeOnDemand::kGunner, 400},
    };
    for (const auto& r : kRuns) {
        SCOPED_TRACE(testing::Message() << "seed " << r.seed << ", held at " << r.holdAt);
        shell::RunSpec spec;
        spec.seed = r.seed;
        spec.episode = r.episode;
        spec.clock = *countdown::ParseClock("2030-01-01 10:00:00.00");
        spec.frameMicros = 2000;
        spec.holdAt = r.holdAt;
        spec.traceFile = (root / "window.jsonl").string();
        shell::RunPlace place;
        place.width = 160;
        place.height = 100;
        place.deviceless = true;
        DrawingHost host(gl);
        std::string error;
        std::unique_ptr<shell::SaverRun> run = shell::SaverRun::Start(spec, settings, place, host, error);
        ASSERT_TRUE(run) << error;
        host.run = run.get();
        for (long long i = 0; i < r.holdAt + 40; ++i) ASSERT_EQ(run->Frame(), shell::RunOutcome::kGoesOn);
        EXPECT_TRUE(run->Held());
        EXPECT_EQ(run->ShownFrame(), r.holdAt);
        ASSERT_FALSE(host.shown.empty());
        EXPECT_EQ(host.shown.back(), r.holdAt);
        // An expose of the held frame draws the same pixels.
        const std::vector<std::uint8_t> held = host.last;
        run->Draw(0);
        EXPECT_TRUE(gl.Frame() == held);
        ASSERT_TRUE(run->Finish());
        EXPECT_EQ(ReadAll(spec.traceFile), HeadlessTrace(spec, r.holdAt, settings));
    }
}

}  // namespace
