// What a frame costs on the offscreen renderer with full and with bounded
// clears, for the scenes the saver spends its time in, and where a bounded
// clear stops paying: a fixed clear box of a given share of the drawing
// against the full clear, with the walking robot drawn.
//
//   LP_NUM_THREADS=N clear_cost_bench [--benchmark_filter=...]
//
// Each frame is glFinish'ed, so the time is the drawing's, not the queue's;
// the CPU column is the whole process's, llvmpipe's threads included.
// Frames are drawn from runs of real stepped scenes, one after another, so a
// bounded clear covers what moved from one to the next.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/settings.h"
#include "countdown/simulated_clock.h"
#include "director/scene_director.h"
#include "models/scene_stage.h"
#include "platform/egl_offscreen.h"
#include "tests/models/built_in_pictures.h"

namespace {

struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{1280, 720}, {1920, 1080}};

enum Kind { kWalking, kProjecting, kGunners, kRival };
const char* const kKindNames[] = {"walking", "projecting", "gunners", "rival"};

bool Is(Kind kind, const director::Scene& s) {
    switch (kind) {
        case kWalking:
            return !s.gunnerEpisode && !s.rivalEpisode && s.sceneState == director::kMovingAlone;
        case kProjecting:
            return !s.gunnerEpisode && !s.rivalEpisode && s.sceneState == director::kShowPicture;
        case kGunners:
            return s.gunnerEpisode;
        case kRival:
            return s.rivalEpisode;
    }
    return false;
}

// One context, stage and set of scenes per size, kept for the whole program
// (the driver loads once).
struct Rig {
    std::unique_ptr<platform::OffscreenGl> gl;
    std::unique_ptr<models::SceneStage> stage;
    std::vector<director::Scene> scenes[4];
    std::string countdown = "0 Years, 0 Days, 0 Hours, 2 Minutes, 0 Seconds";
};

Rig& RigFor(int sizeIndex) {
    static std::map<int, Rig> rigs;
    auto found = rigs.find(sizeIndex);
    if (found != rigs.end()) {
        found->second.gl->MakeCurrent();
        return found->second;
    }
    Rig& rig = rigs[sizeIndex];
    const Size size = kSizes[sizeIndex];
    std::string error;
    rig.gl = platform::OffscreenGl::Create(size.width, size.height, error);
    if (!rig.gl) {
        std::fprintf(stderr, "clear_cost_bench: %s\n", error.c_str());
        std::exit(1);
    }
    config::Settings settings;
    rig.stage = std::make_unique<models::SceneStage>(settings, size.width, size.height);
    rig.stage->LoadFirstPicture(error);
    models_test::BuiltInPictures pictures(*rig.stage);
    // 240 frames of each kind, in the order the run shows them.
    const struct {
        Kind kind;
        std::uint32_t seed;
        director::EpisodeOnDemand episode;
    } kRuns[] = {{kWalking, 7, director::EpisodeOnDemand::kNone},
                 {kProjecting, 7, director::EpisodeOnDemand::kNone},
                 {kGunners, 5, director::EpisodeOnDemand::kGunner},
                 {kRival, 6, director::EpisodeOnDemand::kRival}};
    for (const auto& run : kRuns) {
        director::SceneDirector director(pictures, settings, director::RunStart{run.seed, run.episode});
        countdown::SimulatedClock clock(countdown::LocalTime{2026, 12, 31, 23, 58, 0, 0});
        for (int frame = 0; frame < 40000 && rig.scenes[run.kind].size() < 240; ++frame) {
            director.Step(clock.Now());
            clock.Advance(16667);
            if (Is(run.kind, director.GetScene())) rig.scenes[run.kind].push_back(director.GetScene());
        }
    }
    return rig;
}

void Frame(benchmark::State& state) {
    const int sizeIndex = static_cast<int>(state.range(0));
    const Kind kind = static_cast<Kind>(state.range(1));
    const bool bounded = state.range(2) != 0;
    Rig& rig = RigFor(sizeIndex);
    models::SceneStage& stage = *rig.stage;
    stage.SetClearMode(bounded ? models::ClearMode::kBounded : models::ClearMode::kFull);
    stage.UseSceneBounds(nullptr);
    const std::vector<director::Scene>& scenes = rig.scenes[kind];
    if (scenes.empty()) {
        state.SkipWithError("no scenes of this kind");
        return;
    }
    models::FrameOverlay overlay;
    overlay.countdownLine = rig.countdown.c_str();
    std::size_t next = 0;
    double cleared = 0;
    long long full = 0;
    long long frames = 0;
    stage.DrawFrame(scenes[0], overlay, 0);
    for (auto _ : state) {
        stage.DrawFrame(scenes[next], overlay, 1);
        glFinish();
        next = (next + 1) % scenes.size();
        const models::ClearPlan& plan = stage.LastClear();
        ++frames;
        if (plan.full) {
            ++full;
            cleared += 1;
        } else {
            long long area = 0;
            for (const models::PixelRect& r : plan.colour) area += r.Area();
            cleared += static_cast<double>(area) / (static_cast<double>(stage.Width()) * stage.Height());
        }
    }
    state.counters["colour_share"] = frames > 0 ? cleared / static_cast<double>(frames) : 0;
    state.counters["full_frames"] = static_cast<double>(full);
    state.SetLabel(std::string(kKindNames[kind]) + " " + std::to_string(kSizes[sizeIndex].width) + "x" +
                   std::to_string(kSizes[sizeIndex].height) + (bounded ? " bounded" : " full"));
}

// The walking robot with a fixed clear box of `percent` of the drawing
// around the centre (0: the full clear).
void ClearShare(benchmark::State& state) {
    const int sizeIndex = static_cast<int>(state.range(0));
    const int percent = static_cast<int>(state.range(1));
    Rig& rig = RigFor(sizeIndex);
    models::SceneStage& stage = *rig.stage;
    stage.SetClearMode(percent > 0 ? models::ClearMode::kBounded : models::ClearMode::kFull);
    stage.SetClearBreakEven(10);
    const double share = percent / 100.0;
    stage.UseSceneBounds([share](const director::Scene&, const models::PixelRect& view, int, int) {
        const int w = static_cast<int>(view.width * std::sqrt(share));
        const int h = static_cast<int>(view.height * std::sqrt(share));
        return std::vector<models::PixelRect>{
            {view.left + (view.width - w) / 2, view.bottom + (view.height - h) / 2, w, h}};
    });
    models::FrameOverlay overlay;  // no countdown line: the box is nearly the whole clear
    const std::vector<director::Scene>& scenes = rig.scenes[kWalking];
    std::size_t next = 0;
    stage.DrawFrame(scenes[0], overlay, 0);
    for (auto _ : state) {
        stage.DrawFrame(scenes[next], overlay, 1);
        glFinish();
        next = (next + 1) % scenes.size();
    }
    stage.UseSceneBounds(nullptr);
    stage.SetClearBreakEven(models::kBoundedClearBreakEven);
    state.SetLabel(std::to_string(kSizes[sizeIndex].width) + "x" + std::to_string(kSizes[sizeIndex].height) + " " +
                   (percent > 0 ? std::to_string(percent) + "% box" : std::string("full clear")));
}

void FrameArgs(benchmark::internal::Benchmark* b) {
    for (int size = 0; size < 2; ++size)
        for (int kind = 0; kind < 4; ++kind)
            for (int bounded = 0; bounded < 2; ++bounded) b->Args({size, kind, bounded});
}

void ShareArgs(benchmark::internal::Benchmark* b) {
    for (int size = 0; size < 2; ++size)
        for (int percent : {0, 5, 10, 15, 20, 25, 30, 35, 40, 50, 60}) b->Args({size, percent});
}

}  // namespace

BENCHMARK(Frame)->Apply(FrameArgs)->Unit(benchmark::kMillisecond)->MinTime(0.3)->MeasureProcessCPUTime();
BENCHMARK(ClearShare)->Apply(ShareArgs)->Unit(benchmark::kMillisecond)->MinTime(0.3)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
