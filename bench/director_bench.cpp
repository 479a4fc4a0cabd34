// One frame step of the scene without a window, in nanoseconds, and the heap
// allocations it makes (there should be none once the run is going).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <ostream>
#include <vector>
#include <streambuf>
#include <utility>

#include "config/settings.h"
#include "countdown/simulated_clock.h"
#include "director/scene_director.h"
#include "director/trace_writer.h"
#include "pictures/picture_library.h"

namespace {

std::atomic<long long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

// The replaced new above takes its memory from malloc, so free is the match;
// GCC cannot see that through the replacement and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// Swallows the trace, so that the benchmark measures writing it, not a disk.
class NullBuffer : public std::streambuf {
protected:
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    int overflow(int c) override { return c; }
};

// Pictures as a run without a window has them: twenty external files that
// load at once, and texture reloads asked of the library (with `library`)
// or taken as done.
class BenchPictures : public director::PictureService {
public:
    explicit BenchPictures(pictures::PictureLibrary* library) : library_(library) {}
    int ExternalFileCount() override { return 20; }
    director::PictureLoad BeginExternal(int) override { return director::PictureLoad::kLoaded; }
    bool PrepareTexture(int picture, int, director::PictureMarkerCounts&) override {
        std::string error;
        return library_ == nullptr || library_->CheckTexture(picture, error) != pictures::TexturePreparation::kFailed;
    }

private:
    pictures::PictureLibrary* library_;
};

struct Run {
    explicit Run(bool externalPictures,
                 director::EpisodeOnDemand episode = director::EpisodeOnDemand::kNone,
                 pictures::PictureLibrary* library = nullptr)
        : pictures(library), director(pictures, Settings(externalPictures), director::RunStart{12345, episode}) {}

    static config::Settings Settings(bool externalPictures) {
        config::Settings s;
        s.usePics = externalPictures;
        return s;
    }
    void Step() {
        director.Step(clock.Now());
        clock.Advance(16667);
    }

    BenchPictures pictures;
    director::SceneDirector director;
    countdown::SimulatedClock clock{countdown::LocalTime{2024, 6, 1, 12, 0, 0, 0}};
};

void FrameStep(benchmark::State& state) {
    Run run(state.range(0) != 0);
    for (int i = 0; i < 10000; ++i) {  // past the walk-in, into the choices
        run.Step();
    }
    const long long before = allocations.load();
    for (auto _ : state) {
        run.Step();
        benchmark::DoNotOptimize(run.director.GetScene());
    }
    const long long made = allocations.load() - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
    if (made != 0) {
        state.SkipWithError("the frame step allocated");
    }
}
BENCHMARK(FrameStep)->Arg(0)->Arg(1)->ArgName("external");

// Argument 0: the ordinary scene; 1 and 2: after the gunner or the rival
// episode was asked for and has run its course for 500 frames, so that the
// figure records hold the awkward values of a walk. With the picture
// services of `--trace`: every picture change asks the library whether the
// reload would succeed.
void FrameStepWithTrace(benchmark::State& state) {
    const director::EpisodeOnDemand kEpisodes[] = {director::EpisodeOnDemand::kNone,
                                                   director::EpisodeOnDemand::kGunner,
                                                   director::EpisodeOnDemand::kRival};
    pictures::PictureLibrary library;
    Run run(false, kEpisodes[state.range(0)], &library);
    for (int i = 0; i < 600; ++i) {
        run.Step();
    }
    NullBuffer buffer;
    std::ostream out(&buffer);
    director::TraceWriter writer(out);
    long long frame = 0;
    const long long before = allocations.load();
    for (auto _ : state) {
        run.Step();
        writer.WriteFrame(++frame, run.director.GetScene(), run.director.CountdownLine(),
                          run.director.LastCues());
    }
    const long long made = allocations.load() - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
}
BENCHMARK(FrameStepWithTrace)->Arg(0)->Arg(1)->Arg(2)->ArgName("episode");

// The trace step alone through every frame of an episode, where the figure
// records change from frame to frame: argument 1 the gunner episode, 2 the
// rival's. The frames are stepped beforehand; the loop writes them in turn.
void TraceThroughEpisode(benchmark::State& state) {
    const bool gunner = state.range(0) == 1;
    Run run(false, gunner ? director::EpisodeOnDemand::kGunner : director::EpisodeOnDemand::kRival);
    std::vector<director::Scene> frames;
    for (int i = 0; i < 20000 && frames.size() < 2000; ++i) {
        run.Step();
        const director::Scene& s = run.director.GetScene();
        if (gunner ? s.gunnerEpisode : s.rivalEpisode) frames.push_back(s);
        else if (!frames.empty()) break;
    }
    if (frames.empty()) {
        state.SkipWithError("the episode did not start");
        return;
    }
    NullBuffer buffer;
    std::ostream out(&buffer);
    director::TraceWriter writer(out);
    const director::FrameCues cues;
    std::size_t next = 0;
    long long frame = 0;
    const long long before = allocations.load();
    for (auto _ : state) {
        writer.WriteFrame(++frame, frames[next], run.director.CountdownLine(), cues);
        next = next + 1 == frames.size() ? 0 : next + 1;
    }
    const long long made = allocations.load() - before;
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
}
BENCHMARK(TraceThroughEpisode)->Arg(1)->Arg(2)->ArgName("episode");

}  // namespace

BENCHMARK_MAIN();
