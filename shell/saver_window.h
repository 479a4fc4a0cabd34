#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "director/frame_hooks.h"
#include "director/random.h"
#include "director/scene_director.h"
#include "director/trace_writer.h"
#include "models/robot_geometry.h"
#include "pictures/picture_library.h"
#include "pictures/picture_texture.h"
#include "platform/application.h"
#include "platform/audio_cue_player.h"
#include "platform/gl_context.h"
#include "platform/text_line_cache.h"
#include "shell/command_line.h"
#include "shell/countdown_fields.h"
#include "shell/saver_input_hook.h"

class Fl_Gl_Window;

namespace shell {

class SaverGlWindow;

// The saver window: black, borderless, covering the screen and on top, with
// its GL context, the frame timer that runs the scene, and the input hook
// that ends the saver.
class TForm1 : public platform::TForm, public director::FrameHooks {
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

    // The picture canvas, the marker outlines and `MarkerPoints` of the
    // scene, and the picture texture; changed only by the frame step.
    const pictures::PictureLibrary& Pictures() const { return pictureLibrary_; }
    GLuint PictureTexture() const { return pictureTexture_.Name(); }

    // director::FrameHooks
    void ClearBuffers() override;
    int PictDelay() override;
    bool UseDir() override;
    int PictureFileCount() override;
    director::PictureLoad LoadExternalPicture(int fileIndex) override;
    bool ReloadPictureTexture(const director::Scene& scene) override;
    void DrawScene(const director::Scene& scene) override;
    void Swap() override;
    bool PlayCue(const char* name) override;
    countdown::LocalTime Now() override;

private:
    void DrawCountdownFields();
    void HostWindowGone();
    void DrawFps();

    std::unique_ptr<SaverGlWindow> window_;
    platform::TTimer Timer1;
    platform::GLContext saverContext_;
    Options options_;
    std::unique_ptr<director::SceneDirector> director_;
    platform::AudioCuePlayer audio_;
    bool openAudio_ = false;
    director::Random jitter_;
    models::RobotGeometry geometry_;  // the robot's static shapes in display lists
    pictures::PictureLibrary pictureLibrary_;  // Image1, the markers, the staging buffer
    pictures::PictureTexture pictureTexture_;
    bool inFrame_ = false;  // a frame is being stepped (a message box may be up)
    CountdownFields countdownFields_;
    // --fps: frames counted over each second of the clock, shown bottom-left.
    platform::CachedTextLine fpsLine_;
    char fpsText_[32] = "";
    double fpsSince_ = -1;
    int fpsFrames_ = 0;  // drawing's own randomness, never the scene's
    std::unique_ptr<SaverInputHook> hook_;
    std::ofstream traceFile_;  // --trace with the saver: the real run's states
    std::unique_ptr<director::TraceWriter> trace_;
    bool countdownVisible_ = true;
    int startCursorX_ = 0;
    int startCursorY_ = 0;
    long frameNumber_ = 0;
    unsigned long hostWindow_ = 0;
};

extern TForm1* Form1;

}  // namespace shell
