/*
 * Builds one run and steps it a frame at a time for its host. Start puts the parts together in
 * order, stage, pictures, director and loop, each given the one before, and the destructor takes
 * them down in reverse. Frame asks the loop for a step; the loop comes back through PlayCue and
 * Show, and Show passes the frame to the host, which calls Draw or DrawView for the pixels. Those
 * two only read the director's scene, so the same frame can be drawn again without a step.
 */
#include "shell/saver_run.h"

#include "platform/local_clock.h"
#include "shell/buffer_clears.h"
#include "shell/hosted_copies.h"

namespace shell {

RunSpec WindowRunSpec(const Options& options, unsigned long hostWindow) {
    RunSpec spec;
    spec.seed = SceneSeed(options, static_cast<std::uint32_t>(platform::SecondsNow()), hostWindow);
    spec.episode = options.episode;
    spec.clock = options.clock;
    spec.frameMicros = options.delayMicroseconds;
    spec.holdAt = options.haveFrames ? options.frames : 0;
    spec.showFps = options.showFps;
    spec.traceFile = options.traceFile;
    return spec;
}

SaverRun::SaverRun(const RunSpec& spec, const config::Settings& settings, RunHost& host)
    : host_(host),
      settings_(settings),
      showFps_(spec.showFps),
      holdAt_(spec.holdAt),
      clock_(spec.clock, spec.frameMicros) {}

SaverRun::~SaverRun() {
    // The scene before the stage whose pictures it holds; the stage's lists
    // and textures go with the host's context, current at this point.
    loop_.reset();
    director_.reset();
    pictures_.reset();
    stage_.reset();
}

std::unique_ptr<SaverRun> SaverRun::Start(const RunSpec& spec, const config::Settings& settings,
                                          const RunPlace& place, RunHost& host, std::string& error) {
    error.clear();
    std::unique_ptr<SaverRun> run(new SaverRun(spec, settings, host));
    // Changes the run's own copy of the settings, and must come before the director and openAudio_
    // take the sound setting from it.
    if (!place.playsSound) run->settings_.sound = false;
    run->deviceless_ = place.deviceless;
    if (!spec.traceFile.empty()) {
        if (!run->trace_.Open(spec.traceFile)) return nullptr;
        run->trace_.FlushEveryLine(spec.liveTrace);
        run->tracing_ = true;
    }
    // The stage (view and projection, light and materials), then the first
    // picture texture (the scene's start selector: "TITLE").
    run->stage_ = std::make_unique<models::SceneStage>(run->settings_, place.width, place.height);
    if (place.rectClear) UseBufferClears(*run->stage_, place.rectClear);
    run->stage_->SetTextScale(place.textScale);
    if (!run->stage_->LoadFirstPicture(error)) return nullptr;
    run->pictures_ = std::make_unique<StagePictures>(*run->stage_, run->settings_, place.decodeWait);
    run->director_ = std::make_unique<director::SceneDirector>(*run->pictures_, run->settings_,
                                                               director::RunStart{spec.seed, spec.episode});
    // FrameShow is a private base, so the conversion has to be made here, inside the class;
    // make_unique could not do it.
    run->loop_ = std::make_unique<RunLoop>(*run->director_, static_cast<FrameShow&>(*run),
                                           run->tracing_ ? &run->trace_ : nullptr);
    run->openAudio_ = run->settings_.sound && !place.deviceless;
    if (place.inputRule) run->inputHook_ = std::make_unique<SaverInputHook>(place.startCursorX, place.startCursorY);
    return run;
}

RunOutcome SaverRun::Frame() {
    // A held run still answers kGoesOn, so a host that keeps ticking doesn't take the hold for the
    // end of the run.
    if (held_ || finished_) return RunOutcome::kGoesOn;
    const RunOutcome outcome = loop_->RunFrame(clock_.Now());
    clock_.FrameDone();
    // With holdAt_ at 3, the third call steps and shows frame 3 and sets held_; a fourth steps
    // nothing.
    if (holdAt_ > 0 && loop_->Frames() >= holdAt_) held_ = true;
    if (openAudio_ && shownFrame_ > 0) {
        openAudio_ = false;
        audio_.Open();
    }
    return outcome;
}

bool SaverRun::PlayCue(const char* name) { return deviceless_ || audio_.PlayCue(name); }

bool SaverRun::Show(const director::SceneDirector&, long long frame) {
    if (showFps_) fps_.Count(MonotonicSeconds());
    // Set before the host is called, so ShownFrame() already gives this frame inside ShowFrame.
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
    // tracing_ makes sure the trace is closed here only once; a run without a trace keeps
    // traceWhole_ true.
    if (tracing_) {
        traceWhole_ = trace_.Close();
        tracing_ = false;
    }
    return traceWhole_;
}

}  // namespace shell
