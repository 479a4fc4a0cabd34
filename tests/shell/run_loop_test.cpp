#include "shell/run_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "config/settings.h"
#include "countdown/simulated_clock.h"
#include "director/scene_director.h"
#include "shell/headless_run.h"
#include "shell/trace_file.h"
#include "tests/pictures/scratch_files.h"

namespace shell {
namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Pictures that load as the test says.
class ScriptedPictures : public director::PictureService {
public:
    int files = 0;
    director::PictureLoad begin = director::PictureLoad::kLoaded;
    int pendingFinishes = 0;  // finishes that find the decode still under way
    bool prepareSucceeds = true;
    int begun = 0;

    int ExternalFileCount() override { return files; }
    director::PictureLoad BeginExternal(int) override {
        ++begun;
        return begin;
    }
    director::PictureLoad FinishExternal() override {
        if (pendingFinishes == 0) return director::PictureLoad::kLoaded;
        --pendingFinishes;
        return director::PictureLoad::kPending;
    }
    bool PrepareTexture(int, int, director::PictureMarkerCounts&) override { return prepareSucceeds; }
};

// A show that notes what it was asked to show and play.
class NotingShow : public FrameShow {
public:
    bool cuesPlay = true;
    std::vector<long long> shown;
    std::vector<std::string> played;

    bool PlayCue(const char* name) override {
        played.push_back(name);
        return cuesPlay;
    }
    bool Show(const director::SceneDirector&, long long frame) override {
        shown.push_back(frame);
        return true;
    }
};

HeadlessRun SimulatedRun(std::uint32_t seed, long long frames) {
    HeadlessRun run;
    run.seed = seed;
    run.frames = frames;
    run.clock = countdown::LocalTime{1999, 5, 18, 23, 59, 58, 0};
    return run;
}

// The trace of a run: one line per frame numbered from 1, the simulated
// clock's countdown in it; the same seed gives the same lines.
TEST(RunLoopTest, TracesOneLinePerFrameRepeatably) {
    pictures::ScratchFiles files;
    auto trace = [&](std::uint32_t seed, const std::string& name) {
        ScriptedPictures pictures;
        const config::Settings settings;
        director::SceneDirector director(pictures, settings, director::RunStart{seed});
        NotingShow show;
        TraceFile file;
        EXPECT_TRUE(file.Open(files / name));
        RunLoop loop(director, show, &file);
        EXPECT_EQ(RunFrames(loop, SimulatedRun(seed, 3000)), RunOutcome::kGoesOn);
        EXPECT_TRUE(file.Close());
        EXPECT_EQ(loop.Frames(), 3000);
        EXPECT_EQ(show.shown.size(), 3000u);
        return ReadAll(files / name);
    };
    const std::string first = trace(99, "first");
    EXPECT_EQ(trace(99, "second"), first);
    EXPECT_NE(trace(100, "other"), first);
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 3000);
    EXPECT_EQ(first.rfind("{\"frame\":1,", 0), 0u);
    EXPECT_NE(first.find("\"countdown\":\"0 Years, 0 Days, 0 Hours, 0 Minutes, 2 Seconds\""), std::string::npos);
    const std::string last = first.substr(first.rfind('\n', first.size() - 2) + 1);
    EXPECT_EQ(last.rfind("{\"frame\":3000,", 0), 0u);
    EXPECT_NE(last.find("THE WAIT IS OVER!! Or has it just begun?"), std::string::npos);
}

// A picture that can't be shown cuts its frame short: traced, not shown,
// and the run goes on. One still decoding holds the load step while the
// frames go on being shown.
TEST(RunLoopTest, APictureThatFailsIsNotShownOneDecodingHoldsOnlyTheLoad) {
    pictures::ScratchFiles files;
    ScriptedPictures pictures;
    pictures.files = 30;
    pictures.begin = director::PictureLoad::kFailed;
    config::Settings settings;
    settings.usePics = true;
    director::SceneDirector director(pictures, settings, director::RunStart{1});
    NotingShow show;
    TraceFile file;
    ASSERT_TRUE(file.Open(files / "trace"));
    RunLoop loop(director, show, &file);
    EXPECT_EQ(RunFrames(loop, SimulatedRun(1, 20000)), RunOutcome::kGoesOn);
    ASSERT_TRUE(file.Close());
    const std::string text = ReadAll(files / "trace");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), loop.Frames());
    ASSERT_GT(pictures.begun, 0);
    EXPECT_EQ(show.shown.size() + pictures.begun, static_cast<std::size_t>(loop.Frames()));

    ScriptedPictures slow;
    slow.files = 30;
    slow.pendingFinishes = 90;
    director::SceneDirector waiting(slow, settings, director::RunStart{1});
    NotingShow waitingShow;
    RunLoop waitingLoop(waiting, waitingShow, nullptr);
    long long pendingFrames = 0;
    countdown::SimulatedClock clock(countdown::LocalTime{2024, 1, 1, 0, 0, 0, 0});
    for (int frame = 0; frame < 20000 && slow.pendingFinishes > 0; ++frame) {
        const int before = slow.pendingFinishes;
        waitingLoop.RunFrame(clock.Now());
        clock.Advance(16667);
        if (slow.pendingFinishes < before) {
            ++pendingFrames;
            EXPECT_EQ(waiting.GetScene().sceneState, director::kLoadPicture);
        }
    }
    EXPECT_EQ(pendingFrames, 90);
    EXPECT_EQ(waitingShow.shown.size(), static_cast<std::size_t>(waitingLoop.Frames())) << "every frame shown";
}

// Cues are played after the step while sound is on; one that can't be
// played switches sound off for the rest of the run, and the trace says so
// in that frame's line.
TEST(RunLoopTest, ACueThatCannotPlaySwitchesSoundOff) {
    pictures::ScratchFiles files;
    ScriptedPictures pictures;
    const config::Settings settings;
    director::SceneDirector director(pictures, settings, director::RunStart{5, director::EpisodeOnDemand::kGunner});
    NotingShow show;
    show.cuesPlay = false;
    TraceFile file;
    ASSERT_TRUE(file.Open(files / "trace"));
    RunLoop loop(director, show, &file);
    RunFrames(loop, SimulatedRun(5, 3000));
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(show.played.size(), 1u);
    EXPECT_FALSE(director.GetScene().soundOn);
    const std::string text = ReadAll(files / "trace");
    const std::size_t cue = text.find("\"cues\":[\"" + show.played[0]);
    ASSERT_NE(cue, std::string::npos);
    const std::size_t lineStart = text.rfind('\n', cue) + 1;
    EXPECT_NE(text.substr(lineStart, text.find('\n', cue) - lineStart).find("\"soundOn\":false"), std::string::npos);
}

// A trace that can't be written ends the run, said once.
TEST(RunLoopTest, ATraceThatCannotBeWrittenEndsTheRun) {
    ScriptedPictures pictures;
    const config::Settings settings;
    director::SceneDirector director(pictures, settings, director::RunStart{1});
    NotingShow show;
    TraceFile file;
    ASSERT_TRUE(file.Open("/dev/full"));
    RunLoop loop(director, show, &file);
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunFrames(loop, SimulatedRun(1, 100000)), RunOutcome::kFailed);
    EXPECT_FALSE(file.Close());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_LT(loop.Frames(), 100000);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("/dev/full"), std::string::npos) << said;
}

}  // namespace
}  // namespace shell
