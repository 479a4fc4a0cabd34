#include "shell/saver_run.h"

#include "platform/local_clock.h"
#include "shell/buffer_clears.h"
#include "shell/hosted_copies.h"

namespace shell {

SaverRun::SaverRun(const Options& options, const config::Settings& settings, RunHost& host)
    : host_(host),
      settings_(settings),
      showFps_(options.showFps),
      holdAt_(options.haveFrames ? options.frames : 0),
      clock_(options.clock, options.delayMicroseconds) {}

SaverRun::~SaverRun() {
    // The scene before the stage whose pictures it holds; the stage's lists
    // and textures go with the host's context, current at this point.
    loop_.reset();
    director_.reset();
    pictures_.reset();
    stage_.reset();
}

std::unique_ptr<SaverRun> SaverRun::Start(const Options& options, const config::Settings& settings,
                                          const RunPlace& place, RunHost& host, std::string& error) {
    error.clear();
    std::unique_ptr<SaverRun> run(new SaverRun(options, settings, host));
    if (!place.playsSound) run->settings_.sound = false;
    if (!options.traceFile.empty()) {
        if (!run->trace_.Open(options.traceFile)) return nullptr;
        // A saver ends at any moment: the trace stays whole up to the last frame.
        run->trace_.FlushEveryLine(true);
        run->tracing_ = true;
    }
    const std::uint32_t seed =
        SceneSeed(options, static_cast<std::uint32_t>(platform::SecondsNow()), place.hostWindow);
    // The stage (view and projection, light and materials), then the first
    // picture texture (the scene's start selector: "TITLE").
    run->stage_ = std::make_unique<models::SceneStage>(run->settings_, place.width, place.height);
    if (place.rectClear) UseBufferClears(*run->stage_, place.rectClear);
    if (!run->stage_->LoadFirstPicture(error)) return nullptr;
    run->pictures_ = std::make_unique<StagePictures>(*run->stage_, run->settings_, place.decodeWait);
    run->director_ = std::make_unique<director::SceneDirector>(*run->pictures_, run->settings_,
                                                               director::RunStart{seed, options.episode});
    run->loop_ = std::make_unique<RunLoop>(*run->director_, static_cast<FrameShow&>(*run),
                                           run->tracing_ ? &run->trace_ : nullptr);
    run->openAudio_ = run->settings_.sound;
    if (place.inputRule) run->inputHook_ = std::make_unique<SaverInputHook>(place.startCursorX, place.startCursorY);
    return run;
}

RunOutcome SaverRun::Frame() {
    if (held_ || finished_) return RunOutcome::kGoesOn;
    const RunOutcome outcome = loop_->RunFrame(clock_.Now());
    clock_.FrameDone();
    if (holdAt_ > 0 && loop_->Frames() >= holdAt_) held_ = true;
    if (openAudio_ && shownFrame_ > 0) {
        openAudio_ = false;
        audio_.Open();
    }
    return outcome;
}

bool SaverRun::PlayCue(const char* name) { return audio_.PlayCue(name); }

bool SaverRun::Show(const director::SceneDirector&, long long frame) {
    if (showFps_) fps_.Count(MonotonicSeconds());
    shownFrame_ = frame;
    return host_.ShowFrame(frame);
}

models::FrameOverlay SaverRun::Overlay() const {
    models::FrameOverlay overlay;
    overlay.countdownLine = director_->CountdownLine();
    overlay.fpsLine = showFps_ ? fps_.Line() : nullptr;
    return overlay;
}

void SaverRun::Draw(int backBufferAge) { stage_->DrawFrame(director_->GetScene(), Overlay(), backBufferAge); }

void SaverRun::DrawView(std::size_t view) { stage_->DrawView(director_->GetScene(), Overlay(), view); }

bool SaverRun::Ends(const platform::Message& message) { return inputHook_ && inputHook_->Ends(message); }

bool SaverRun::Finish() {
    finished_ = true;
    if (tracing_) {
        traceWhole_ = trace_.Close();
        tracing_ = false;
    }
    return traceWhole_;
}

}  // namespace shell
