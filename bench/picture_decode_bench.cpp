// How long the JPEG decoder takes over hostile and large files, in
// milliseconds of wall time: a file of a huge frame and thousands of empty
// scans (given up at the scan bound), a FIFO in a picture's place (refused
// without waiting for a writer), and a real 24-megapixel progressive
// photograph for comparison.

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "jpeg_fixture.h"
#include "pictures/jpeg_decoder.h"

namespace {

// The files, written once into a scratch directory removed at exit.
class Files {
public:
    Files() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kxorb-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
    }
    ~Files() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::string operator/(const std::string& name) const { return dir_ + "/" + name; }

private:
    std::string dir_;
};

Files& Scratch() {
    static Files files;
    return files;
}

void Decode(benchmark::State& state, const std::string& path, pictures::JpegOutcome expected) {
    for (auto _ : state) {
        pictures::RgbImage corner;
        const pictures::JpegResult result = pictures::DecodeJpegCorner(path, 256, corner);
        if (result.outcome != expected) {
            state.SkipWithError(("unexpected outcome: " + result.message).c_str());
            return;
        }
        benchmark::DoNotOptimize(corner.pixels.data());
    }
}

void BM_ScanBomb(benchmark::State& state) {
    const int scans = static_cast<int>(state.range(0));
    const std::string path = Scratch() / ("bomb" + std::to_string(scans) + ".jpg");
    // The frame of the reported reproducer: 11500 x 11500.
    pictures::WriteBytes(path, pictures::EmptyScansJpeg(11500, scans));
    Decode(state, path, pictures::JpegOutcome::kRejected);
}
BENCHMARK(BM_ScanBomb)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_FifoInPlace(benchmark::State& state) {
    const std::string path = Scratch() / "fifo.jpg";
    unlink(path.c_str());
    if (mkfifo(path.c_str(), 0600) != 0) {
        state.SkipWithError("mkfifo failed");
        return;
    }
    Decode(state, path, pictures::JpegOutcome::kUnreadable);
}
BENCHMARK(BM_FifoInPlace)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProgressivePhotograph(benchmark::State& state) {
    const std::string path = Scratch() / "photo.jpg";
    pictures::JpegFixture photo;
    photo.width = 6000;
    photo.height = 4000;
    photo.progressive = true;
    photo.colour = pictures::BlockColour;
    photo.Write(path);
    Decode(state, path, pictures::JpegOutcome::kDecoded);
}
BENCHMARK(BM_ProgressivePhotograph)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
