#include "shell/record_run.h"

#include <GL/gl.h>
#include <GL/glu.h>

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
#include "models/materials.h"
#include "models/robot_geometry.h"
#include "models/scene_drawing.h"
#include "models/scene_view.h"
#include "pictures/picture_library.h"
#include "pictures/picture_texture.h"
#include "platform/egl_offscreen.h"
#include "platform/png_writer.h"
#include "shell/countdown_fields.h"
#include "shell/picture_loading.h"

namespace shell {

namespace {

constexpr const char* kProgram = "kxorb-saver";

class Quadric {
public:
    Quadric() : q_(gluNewQuadric()) {}
    ~Quadric() { gluDeleteQuadric(q_); }
    Quadric(const Quadric&) = delete;
    Quadric& operator=(const Quadric&) = delete;
    GLUquadric* get() const { return q_; }

private:
    GLUquadric* q_;
};

// The window's frame hooks, drawing into the offscreen buffer; "showing" a
// frame reads it back and writes every K-th one out.
class RecordHooks : public director::HeadlessHooks {
public:
    RecordHooks(const RecordOptions& options, const director::SceneSettings& settings,
                const director::HeadlessOptions& headless, platform::OffscreenGl& gl)
        : HeadlessHooks(settings, headless.clock, {}), options_(options), settings_(settings), gl_(gl),
          jitter_(DrawingJitterSeed(headless.seed)) {
        drawing_.mainQuadric = mainQuadric_.get();
        drawing_.secondQuadric = secondQuadric_.get();
        drawing_.jitter = &jitter_;
        geometry_.Build(mainQuadric_.get());
        drawing_.geometry = &geometry_;
    }
    ~RecordHooks() override {
        geometry_.Release();
        countdownFields_.Release();
        texture_.Delete();
    }

    // The window's first picture texture, loaded at its show.
    bool LoadFirstPicture() {
        const director::Scene start;
        return ReloadPictureTexture(start);
    }

    director::PictureLoad LoadExternalPicture(int fileIndex) override {
        return ReportExternalPicture(
            library_.LoadExternal(settings_.pictureFiles[static_cast<std::size_t>(fileIndex)]));
    }

    bool ReloadPictureTexture(const director::Scene& scene) override {
        std::string error;
        if (pictures::ReloadPictureTexture(library_, texture_, scene.CurrentPicture, scene.PictureStyle, error)) {
            return true;
        }
        ReportPictureTextureFailure(error);
        return false;
    }

    void Begin(long long frame, const director::SceneDirector* director) {
        frame_ = frame;
        director_ = director;
    }
    const std::string& Error() const { return error_; }

    void ClearBuffers() override { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

    void DrawScene(const director::Scene& scene) override { models::DrawScene(scene, drawing_); }

    void Swap() override {
        if (options_.countdownVisible && director_ != nullptr) DrawCountdownFields();
        if (frame_ % options_.every != 0 || !error_.empty()) return;
        gl_.ReadRgb(pixels_);
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06lld.png", frame_);
        const std::string path = (std::filesystem::path(options_.directory) / name).string();
        platform::WritePng(path, gl_.Width(), gl_.Height(), pixels_, error_);
    }

private:
    void DrawCountdownFields() {
        countdownFields_.Draw(director_->CountdownLine(), gl_.Width(), gl_.Height());
    }

    const RecordOptions& options_;
    const director::SceneSettings& settings_;
    platform::OffscreenGl& gl_;
    pictures::PictureLibrary library_;
    pictures::PictureTexture texture_;
    Quadric mainQuadric_;
    Quadric secondQuadric_;
    director::Random jitter_;
    models::RobotGeometry geometry_;
    CountdownFields countdownFields_;
    models::SceneDrawing drawing_;
    long long frame_ = 0;
    const director::SceneDirector* director_ = nullptr;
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
    // The window's show handler, in its order: view, light, materials.
    models::SetUpSceneView(options.width, options.height);
    models::SetUpLighting();
    models::BuildMaterialLists();

    RecordHooks hooks(options, settings, headless, *gl);
    if (!hooks.LoadFirstPicture()) return 1;
    director::SceneDirector director(hooks, director::SetupFor(settings, headless.seed));
    director::TraceWriter writer(trace);

    for (long long frame = 1; frame <= headless.frames; ++frame) {
        hooks.Begin(frame, &director);
        const director::FrameEnd end = director.Timer1Timer();
        if (!options.traceFile.empty()) writer.WriteFrame(frame, director.GetScene(), director.CountdownLine(), director.Cues());
        if (!hooks.Error().empty()) {
            std::fprintf(stderr, "%s: %s\n", kProgram, hooks.Error().c_str());
            return 1;
        }
        if (end == director::FrameEnd::kCloseSaver) break;
        hooks.AdvanceClock(headless.frameMicros);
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
