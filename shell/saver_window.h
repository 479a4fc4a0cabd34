#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "director/scene_director.h"
#include "director/trace_writer.h"
#include "models/scene_stage.h"
#include "platform/application.h"
#include "platform/audio_cue_player.h"
#include "platform/display_check.h"
#include "platform/gl_context.h"
#include "shell/command_line.h"
#include "shell/saver_input_hook.h"
#include "shell/saver_settings.h"
#include "shell/stage_frame_hooks.h"

class Fl_Gl_Window;

namespace shell {

class SaverGlWindow;

// The try-out window's size (--window).
constexpr platform::DrawingSize kTryOutWindowSize{1280, 720};

// The saver window: black, borderless, covering the screen and on top, with
// its GL context, the frame timer that runs the scene, and the input hook
// that ends the saver. It hosts the scene's stage: it shows the frames the
// stage draws, plays the cues and reads the clock.
class TForm1 : public platform::TForm, public StageHost {
public:
    TForm1();
    ~TForm1() override;

    // How this run shows the saver; set before the form is shown. For the
    // hosted modes, hostWindow is the window to draw in.
    void Configure(const Options& options, unsigned long hostWindow = 0);

    Fl_Window* Window() override;
    void FormCreate() override;
    void FormShow() override;
    void FormResize() override;
    void FormClose() override;
    void FormHide() override;

    void Timer1Timer();
    void SaverMessageHook(const platform::Message& message);

    // Draws the current state again without stepping it (window exposed).
    void Redraw();

    // The scene's stage while the window is shown; null otherwise.
    const models::SceneStage* Stage() const { return stage_.get(); }

    // StageHost
    void Present() override;
    bool PlayCue(const char* name) override;
    countdown::LocalTime Now() override;
    const char* FpsLine() override;
    void BeforeClosingBox() override;
    void AfterMessageBox() override;

private:
    void HostWindowGone();
    // On a window over the whole screen, one view a monitor.
    void ApplyMonitorViews();
    void MonitorsChanged();

    std::unique_ptr<SaverGlWindow> window_;
    platform::TTimer Timer1;
    platform::GLContext saverContext_;
    Options options_;
    SaverSettings settings_;  // taken from the settings form when shown
    std::unique_ptr<models::SceneStage> stage_;
    std::unique_ptr<StageFrameHooks> hooks_;
    std::unique_ptr<director::SceneDirector> director_;
    platform::AudioCuePlayer audio_;
    bool openAudio_ = false;
    bool inFrame_ = false;  // a frame is being stepped (a message box may be up)
    // --fps: frames counted over each second of the clock, shown bottom-left.
    char fpsText_[32] = "";
    double fpsSince_ = -1;
    int fpsFrames_ = 0;
    std::unique_ptr<SaverInputHook> inputHook_;
    std::ofstream traceFile_;  // --trace with the saver: the real run's states
    std::unique_ptr<director::TraceWriter> trace_;
    int startCursorX_ = 0;
    int startCursorY_ = 0;
    long frameNumber_ = 0;
    unsigned long hostWindow_ = 0;
    // The window spans the screen's monitors (full screen, or the bare root
    // window): the scene is drawn into each monitor.
    bool coversScreen_ = false;
};

extern TForm1* Form1;

}  // namespace shell
