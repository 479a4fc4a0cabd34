#include "shell/record_run.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "director/scene_director.h"
#include "models/scene_stage.h"
#include "platform/egl_offscreen.h"
#include "platform/png_writer.h"
#include "shell/picture_loading.h"
#include "shell/picture_services.h"
#include "platform/program_name.h"
#include "shell/run_loop.h"
#include "shell/run_settings.h"

namespace shell {

namespace {

// The recorder draws every K-th frame offscreen, reads it back and writes it
// out; cues play silently. The frames between are stepped, not drawn: the
// drawing changes nothing, so they need no pixels. The offscreen buffer keeps
// what the last drawn frame left in it, so each frame after the first needs
// clearing only where that one and this one draw.
class RecordShow : public FrameShow {
public:
    RecordShow(const RecordOptions& options, models::SceneStage& stage, platform::OffscreenGl& gl)
        : options_(options), stage_(stage), gl_(gl) {}

    bool PlayCue(const char*) override { return true; }

    bool Show(const director::SceneDirector& director, long long frame) override {
        if (frame % options_.every != 0) return true;
        models::FrameOverlay overlay;
        overlay.countdownLine = director.CountdownLine();
        stage_.DrawFrame(director.GetScene(), overlay, drawnBefore_ ? 1 : 0);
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
    models::SceneStage& stage_;
    platform::OffscreenGl& gl_;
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
                     options.directory.c_str(), made ? made.message().c_str() : "not a directory");
        return 1;
    }
    TraceFile trace;
    if (!options.traceFile.empty() && !trace.Open(options.traceFile)) return 1;

    std::string error;
    std::unique_ptr<platform::OffscreenGl> gl = platform::OffscreenGl::Create(options.width, options.height, error);
    if (!gl) {
        std::fprintf(stderr, "%s: %s\n", platform::kProgramName, error.c_str());
        return 1;
    }
    // The window's show handler, in its order: the stage, then the first
    // picture texture.
    models::SceneStage stage(settings, options.width, options.height);
    {
        std::string pictureError;
        if (!stage.LoadFirstPicture(pictureError)) {
            ReportPictureTextureFailure(pictureError);
            return 1;
        }
    }
    StagePictures pictures(stage, settings, pictures::DecodeWait::kUntilDone);
    director::SceneDirector director(pictures, settings, director::RunStart{run.seed, run.episode});
    RecordShow show(options, stage, *gl);
    RunLoop loop(director, show, options.traceFile.empty() ? nullptr : &trace);
    if (RunFrames(loop, run) == RunOutcome::kFailed) return 1;
    return trace.Close() ? 0 : 1;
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
