// The longest frame step while a big progressive photograph is chosen and
// loaded, in milliseconds, with the frames paced at 60 a second as the saver
// paces them: the director runs headless over a picture list of one
// photograph (listed many times, so that it is drawn soon) with the
// program's own picture services, from the first frame to the frame in
// which the photograph is up. Counters: longest_ms (the longest frame),
// choice_to_load (frames from the choice to the load step).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "config/settings.h"
#include "countdown/simulated_clock.h"
#include "director/scene_director.h"
#include "director/scene_state.h"
#include "jpeg_fixture.h"
#include "pictures/picture_library.h"
#include "pictures/picture_selectors.h"
#include "shell/picture_loading.h"

namespace {

constexpr auto kFramePeriod = std::chrono::microseconds(16667);

struct Photograph {
    std::string path;
    explicit Photograph(int width, int height) {
        std::string dir = (std::filesystem::temp_directory_path() / "kxorb-bench-XXXXXX").string();
        if (!mkdtemp(dir.data())) std::abort();
        path = dir + "/photo.jpg";
        pictures::JpegFixture photo;
        photo.width = width;
        photo.height = height;
        photo.progressive = true;
        photo.colour = pictures::BlockColour;
        photo.Write(path);
    }
    ~Photograph() {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(path).parent_path(), ignored);
    }
};

// The photograph listed many times, decoded as the trace run decodes it.
class OnePhotograph : public director::PictureService {
public:
    explicit OnePhotograph(std::string path) : path_(std::move(path)) {}
    int ExternalFileCount() override { return 500; }
    director::PictureLoad BeginExternal(int) override { return shell::ReportExternalPicture(library_.BeginExternal(path_)); }
    director::PictureLoad FinishExternal() override { return shell::ReportExternalPicture(library_.FinishExternal(pictures::DecodeWait::kUntilDone)); }
    bool PrepareTexture(int picture, int, director::PictureMarkerCounts&) override {
        std::string error;
        return library_.CheckTexture(picture, error) != pictures::TexturePreparation::kFailed;
    }

private:
    std::string path_;
    pictures::PictureLibrary library_;
};

void BM_LongestFrameWhileAPhotographLoads(benchmark::State& state) {
    static std::map<std::pair<int, int>, std::unique_ptr<Photograph>> photos;
    const std::pair<int, int> size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    std::unique_ptr<Photograph>& made = photos[size];
    if (!made) made = std::make_unique<Photograph>(size.first, size.second);
    const Photograph& photo = *made;
    config::Settings settings;
    settings.usePics = true;
    double longestMs = 0;
    long long choiceToLoad = 0;
    for (auto _ : state) {
        OnePhotograph pictures(photo.path);
        director::SceneDirector director(pictures, settings, director::RunStart{3});
        countdown::SimulatedClock clock(countdown::LocalTime{2024, 6, 1, 12, 0, 0, 0});
        double longest = 0;
        long long chosenAt = -1;
        auto next = std::chrono::steady_clock::now();
        for (long long frame = 1; frame < 20000; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            director.Step(clock.Now());
            const auto end = std::chrono::steady_clock::now();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(end - start).count());
            const director::Scene& scene = director.GetScene();
            if (chosenAt < 0 && scene.CurrentPicture == pictures::kExternalPicture) chosenAt = frame;
            if (scene.CurrentPicture == pictures::kExternalPicture && scene.sceneState == director::kShowPicture) {
                choiceToLoad = frame - chosenAt;
                break;
            }
            clock.Advance(16667);
            next += kFramePeriod;
            std::this_thread::sleep_until(next);
            if (std::chrono::steady_clock::now() > next + kFramePeriod) next = std::chrono::steady_clock::now();
        }
        longestMs = std::max(longestMs, longest);
    }
    state.counters["longest_ms"] = longestMs;
    state.counters["choice_to_load"] = static_cast<double>(choiceToLoad);
}
BENCHMARK(BM_LongestFrameWhileAPhotographLoads)
    ->Args({6000, 4000})
    ->Args({8000, 5400})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
