#include "shell/record_run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

#include "director/scene_director.h"
#include "director/trace_writer.h"
#include "countdown/simulated_clock.h"
#include "models/scene_stage.h"
#include "platform/egl_offscreen.h"
#include "platform/png_writer.h"
#include "shell/picture_loading.h"
#include "shell/stage_frame_hooks.h"

namespace shell {

namespace {

constexpr const char* kProgram = "kxorb-saver";

// The recorder as a host of the stage: "showing" a frame reads it back and
// writes every K-th one out; cues play silently; the clock is simulated.
class RecordHost : public StageHost {
public:
    RecordHost(const RecordOptions& options, const countdown::LocalTime& start, platform::OffscreenGl& gl)
        : options_(options), clock_(start), gl_(gl) {}

    void Begin(long long frame) { frame_ = frame; }
    void AdvanceClock(std::int64_t micros) { clock_.Advance(micros); }
    const std::string& Error() const { return error_; }

    void Present() override {
        if (frame_ % options_.every != 0 || !error_.empty()) return;
        gl_.ReadRgbBottomFirst(pixels_);
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06lld.png", frame_);
        const std::string path = (std::filesystem::path(options_.directory) / name).string();
        platform::WritePng(path, gl_.Width(), gl_.Height(), pixels_, error_,
                           platform::RowOrder::kBottomFirst);
    }
    bool PlayCue(const char*) override { return true; }
    countdown::LocalTime Now() override { return clock_.Now(); }

private:
    const RecordOptions& options_;
    countdown::SimulatedClock clock_;
    platform::OffscreenGl& gl_;
    long long frame_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::string error_;
};

}  // namespace

int RunRecording(const RecordOptions& options, const director::HeadlessOptions& headless,
                 const director::SceneSettings& settings) {
    if (options.every < 1) {
        std::fprintf(stderr, "%s: --every takes a whole number of frames of at least 1\n", kProgram);
        return 1;
    }
    std::error_code made;
    std::filesystem::create_directories(options.directory, made);
    if (made || !std::filesystem::is_directory(options.directory)) {
        std::fprintf(stderr, "%s: cannot make the record directory \"%s\": %s\n", kProgram,
                     options.directory.c_str(), made ? made.message().c_str() : "not a directory");
        return 1;
    }
    std::ofstream trace;
    if (!options.traceFile.empty()) {
        trace.open(options.traceFile, std::ios::out | std::ios::trunc);
        if (!trace) {
            std::fprintf(stderr, "%s: cannot write the trace file \"%s\": %s\n", kProgram,
                         options.traceFile.c_str(), std::strerror(errno));
            return 1;
        }
    }

    std::string error;
    std::unique_ptr<platform::OffscreenGl> gl = platform::OffscreenGl::Create(options.width, options.height, error);
    if (!gl) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
        return 1;
    }
    // The window's show handler, in its order: the stage, then the first
    // picture texture.
    models::StageOptions stageOptions;
    stageOptions.width = options.width;
    stageOptions.height = options.height;
    stageOptions.sceneSeed = headless.seed;
    stageOptions.countdownVisible = options.countdownVisible;
    models::SceneStage stage(stageOptions);
    {
        std::string pictureError;
        if (!stage.LoadFirstPicture(pictureError)) {
            ReportPictureTextureFailure(pictureError);
            return 1;
        }
    }
    RecordHost host(options, headless.clock, *gl);
    StageFrameHooks hooks(stage, settings, host);
    director::SceneDirector director(hooks, director::SetupFor(settings, headless.seed, headless.episode));
    hooks.Attach(director);
    director::TraceWriter writer(trace);

    for (long long frame = 1; frame <= headless.frames; ++frame) {
        host.Begin(frame);
        const director::FrameEnd end = director.Timer1Timer();
        if (!options.traceFile.empty()) writer.WriteFrame(frame, director.GetScene(), director.CountdownLine(), director.Cues());
        if (!host.Error().empty()) {
            std::fprintf(stderr, "%s: %s\n", kProgram, host.Error().c_str());
            return 1;
        }
        if (end == director::FrameEnd::kCloseSaver) break;
        host.AdvanceClock(headless.frameMicros);
    }
    if (!options.traceFile.empty()) {
        trace.flush();
        if (!trace) {
            std::fprintf(stderr, "%s: writing the trace file \"%s\" failed\n", kProgram, options.traceFile.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace shell
