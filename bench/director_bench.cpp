// One frame step of the scene without a window, in nanoseconds, and the heap
// allocations it makes (there should be none once the run is going).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <ostream>
#include <streambuf>

#include "director/headless_run.h"
#include "director/scene_director.h"
#include "director/trace_writer.h"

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

struct Run {
    explicit Run(bool externalPictures) : hooks(Settings(externalPictures), kStart, {}),
                                          director(hooks, Setup()) {}

    static director::SceneSettings& Settings(bool externalPictures) {
        static director::SceneSettings builtIn;
        static director::SceneSettings external = [] {
            director::SceneSettings s;
            s.useDir = true;
            for (int i = 0; i < 20; ++i) {
                s.pictureFiles.push_back("/pictures/p.jpg");
            }
            return s;
        }();
        return externalPictures ? external : builtIn;
    }
    static director::DirectorSetup Setup() {
        director::DirectorSetup setup;
        setup.seed = 12345;
        return setup;
    }
    void Step() {
        director.Timer1Timer();
        hooks.AdvanceClock(16667);
    }

    static constexpr countdown::LocalTime kStart{2024, 6, 1, 12, 0, 0, 0};
    director::HeadlessHooks hooks;
    director::SceneDirector director;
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

void FrameStepWithTrace(benchmark::State& state) {
    Run run(false);
    NullBuffer buffer;
    std::ostream out(&buffer);
    director::TraceWriter writer(out);
    long long frame = 0;
    const long long before = allocations.load();
    for (auto _ : state) {
        run.Step();
        writer.WriteFrame(++frame, run.director.GetScene(), run.director.CountdownLine(),
                          run.director.Cues());
    }
    const long long made = allocations.load() - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
}
BENCHMARK(FrameStepWithTrace);

}  // namespace

BENCHMARK_MAIN();
