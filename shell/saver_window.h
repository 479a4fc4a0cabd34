#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "config/settings.h"
#include "platform/application.h"
#include "platform/display_check.h"
#include "platform/present_target.h"
#include "shell/command_line.h"
#include "shell/saver_run.h"

namespace shell {

class SaverXWindow;

// The try-out window's size (--window).
constexpr platform::DrawingSize kTryOutWindowSize{1280, 720};

// The saver window: black, borderless, covering the screen and on top, with
// its GL context and the frame timer that paces the run (shell/saver_run.h).
// Each timer event asks the run for a frame; the form draws the frame the
// run hands it into its target and shows it, and draws it again on an
// expose.
//
// The window is an X window of the default visual with a black background,
// put on the screen before the GL driver loads, so that the screen is black
// at once; the GL context follows: on a software rasterizer an offscreen
// buffer whose changed rectangles are copied into the window
// (platform/software_window_gl.h), elsewhere EGL's window surface. Full screen (/s) it is
// override-redirect over the whole X screen with the keyboard and pointer
// grabbed; --root with no host draws on the root window itself; a host's
// window gets a window of ours inside it.
class SaverForm : public platform::TForm, public RunHost {
public:
    SaverForm();
    ~SaverForm() override;

    // How this run shows the saver and with which settings; set before the
    // form is shown. For the hosted modes, hostWindow is the window to draw in.
    // `loadFor` is the drawing size the GL driver is loaded for (llvmpipe's
    // threads).
    void Configure(const Options& options, const config::Settings& settings, unsigned long hostWindow = 0,
                   platform::DrawingSize loadFor = {});

    // 0, or 1 when the run ended because its trace could not be written.
    int ExitStatus() const { return exitStatus_; }

    Fl_Window* Window() override;
    void FormCreate() override;
    void FormShow() override;
    void FormResize() override;
    void FormClose() override;
    void FormHide() override;

    // The frame timer's event: one frame of the run.
    void RunFrame();
    void SaverMessageHook(const platform::Message& message);

    // Draws the current state again without stepping it (window exposed).
    void Redraw();

    // RunHost
    bool ShowFrame(long long frame) override;

private:
    void HostWindowGone();
    // On a window over the whole screen, one view a monitor.
    void ApplyMonitorViews();
    void MonitorsChanged();

    // Takes the saver off the screen before a box shows: the box must be
    // seen and answered.
    void StepAside();

    std::unique_ptr<SaverXWindow> window_;
    platform::TTimer frameTimer_;
    std::unique_ptr<platform::PresentTarget> gl_;
    platform::DrawingSize loadFor_;
    // --root with no host: drawn on the root window itself.
    bool onRoot_ = false;

    Options options_;
    config::Settings settings_;
    std::unique_ptr<SaverRun> run_;
    int exitStatus_ = 0;
    unsigned long hostWindow_ = 0;
    // The window spans the screen's monitors (full screen, or the bare root
    // window): the scene is drawn into each monitor.
    bool coversScreen_ = false;
};


}  // namespace shell
