#include "shell/record_run.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/egl_offscreen.h"
#include "platform/png_writer.h"
#include "platform/printable_text.h"
#include "platform/program_name.h"
#include "shell/picture_loading.h"
#include "shell/run_settings.h"
#include "shell/saver_run.h"

namespace shell {

namespace {

// The recorder is a host without a window: it steps as fast as it can, draws
// every K-th frame offscreen, reads it back and writes it out; cues play into
// nothing. The frames between are stepped, not drawn: the drawing changes
// nothing, so they need no pixels. The offscreen buffer keeps what the last
// drawn frame left in it, so each frame after the first needs clearing only
// where that one and this one draw.
class Recorder : public RunHost {
public:
    Recorder(const RecordOptions& options, platform::OffscreenGl& gl) : options_(options), gl_(gl) {}

    void Take(SaverRun& run) { run_ = &run; }

    bool ShowFrame(long long frame) override {
        if (frame % options_.every != 0) return true;
        run_->Draw(drawnBefore_ ? 1 : 0);
        drawnBefore_ = true;
        gl_.ReadRgbBottomFirst(pixels_);
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06lld.png", frame);
        const std::string path = (std::filesystem::path(options_.directory) / name).string();
        std::string error;
        if (platform::WritePng(path, gl_.Width(), gl_.Height(), pixels_, error, platform::RowOrder::kBottomFirst))
            return true;
        std::fprintf(stderr, "%s: %s\n", platform::kProgramName, error.c_str());
        return false;
    }

private:
    const RecordOptions& options_;
    platform::OffscreenGl& gl_;
    SaverRun* run_ = nullptr;
    std::vector<std::uint8_t> pixels_;
    bool drawnBefore_ = false;
};

}  // namespace

int RunRecording(const RecordOptions& options, const HeadlessRun& run, const config::Settings& settings) {
    if (options.every < 1) {
        std::fprintf(stderr, "%s: --every takes a whole number of frames of at least 1\n", platform::kProgramName);
        return 1;
    }
    std::error_code made;
    std::filesystem::create_directories(options.directory, made);
    if (made || !std::filesystem::is_directory(options.directory)) {
        std::fprintf(stderr, "%s: cannot make the record directory \"%s\": %s\n", platform::kProgramName,
                     platform::PrintableText(options.directory).c_str(), made ? made.message().c_str() : "not a directory");
        return 1;
    }
    std::string error;
    std::unique_ptr<platform::OffscreenGl> gl = platform::OffscreenGl::Create(options.width, options.height, error);
    if (!gl) {
        std::fprintf(stderr, "%s: %s\n", platform::kProgramName, error.c_str());
        return 1;
    }
    // The run a window has, on the headless run's simulated clock, waiting
    // for each picture's decode so that the frames don't depend on the
    // machine's speed.
    RunSpec spec;
    spec.seed = run.seed;
    spec.episode = run.episode;
    spec.clock = run.clock;
    spec.frameMicros = run.frameMicros;
    spec.traceFile = options.traceFile;
    spec.liveTrace = false;
    RunPlace place;
    place.width = options.width;
    place.height = options.height;
    place.deviceless = true;
    place.decodeWait = pictures::DecodeWait::kUntilDone;
    Recorder recorder(options, *gl);
    std::unique_ptr<SaverRun> saverRun = SaverRun::Start(spec, settings, place, recorder, error);
    if (!saverRun) {
        if (!error.empty()) ReportPictureTextureFailure(error);
        return 1;
    }
    recorder.Take(*saverRun);
    for (long long frame = 1; frame <= run.frames; ++frame)
        if (saverRun->Frame() != RunOutcome::kGoesOn) return 1;
    return saverRun->Finish() ? 0 : 1;
}

int RunRecord(const Options& options) {
    const HeadlessRun run = HeadlessStart(options);
    UseConsoleMessageBoxes();
    RecordOptions record;
    record.directory = options.recordDir;
    record.every = options.every;
    record.width = options.width;
    record.height = options.height;
    record.traceFile = options.traceFile;
    return RunRecording(record, run, LoadRunSettings(options));
}

}  // namespace shell
