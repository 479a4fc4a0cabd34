#include "shell/saver_window.h"

#include <cfenv>
#include <cstdio>
#include <unistd.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/gl.h>
#include <FL/x.H>

#include "platform/exit_watchdog.h"
#include "platform/host_window.h"
#include "platform/saver_running_flag.h"
#include "platform/screen_cover.h"
#include "platform/screen_monitors.h"
#include "platform/screen_scale.h"
#include "platform/window_destroyed.h"
#include "platform/window_names.h"
#include "platform/x11_target.h"
#include "shell/frame_changes.h"
#include "shell/host_table.h"
#include "shell/hosted_copies.h"
#include "shell/monitor_views.h"
#include "platform/program_name.h"

namespace shell {

namespace {
// The name and class window managers and tools know the saver's window by.
constexpr const char* kWindowName = platform::kProgramName;
}  // namespace

// The X window behind the form: black from the moment it is mapped (FLTK
// gives a plain window of a flat box its colour as the background pixel), with
// the EGL context drawing into it once the driver is up. It leaves all drawing
// to the form, which steps the scene in its timer and only redraws the state
// on an expose.
class SaverXWindow : public Fl_Window {
public:
    SaverXWindow(SaverForm& form, int w, int h, const char* title) : Fl_Window(w, h, title), form_(form) {
        box(FL_FLAT_BOX);
        color(FL_BLACK);
    }

    // Never FLTK's own box: X drawing would paint over the frame.
    void draw() override { form_.Redraw(); }

    void resize(int x, int y, int w, int h) override {
        const bool sizeChanged = w != this->w() || h != this->h();
        Fl_Window::resize(x, y, w, h);
        if (sizeChanged && shown()) form_.FormResize();
    }

    int handle(int event) override {
        // The saver handles its input in the application hook; a window of
        // ours needs to claim the events it is sent so that FLTK keeps
        // delivering them.
        switch (event) {
            case FL_FOCUS:
            case FL_UNFOCUS:
            case FL_KEYDOWN:
            case FL_KEYUP:
            case FL_PUSH:
            case FL_RELEASE:
            case FL_MOVE:
            case FL_DRAG:
            case FL_ENTER:
            case FL_LEAVE:
            case FL_MOUSEWHEEL: return 1;
            default: return Fl_Window::handle(event);
        }
    }

private:
    SaverForm& form_;
};

SaverForm::SaverForm() : frameTimer_([this] { RunFrame(); }) {
    const int screenW = Fl::w() > 0 ? Fl::w() : 1024;
    const int screenH = Fl::h() > 0 ? Fl::h() : 768;
    window_ = std::make_unique<SaverXWindow>(*this, screenW, screenH, nullptr);
    window_->end();
    // A window-manager close (or Escape in a try-out window) closes the form;
    // FLTK's default would just hide the window.
    window_->callback([](Fl_Widget*, void* form) { static_cast<SaverForm*>(form)->Close(); }, this);
    frameTimer_.SetIntervalMicroseconds(options_.delayMicroseconds);
}

SaverForm::~SaverForm() {
    frameTimer_.SetEnabled(false);
}

void SaverForm::Configure(const Options& options, const config::Settings& settings, unsigned long hostWindow,
                          platform::DrawingSize loadFor) {
    options_ = options;
    settings_ = settings;
    hostWindow_ = hostWindow;
    loadFor_ = loadFor;
    frameTimer_.SetIntervalMicroseconds(options.delayMicroseconds > 0 ? options.delayMicroseconds : 1);
    window_->xclass(kWindowName);
    onRoot_ = hostWindow_ && platform::IsRootWindow(hostWindow_);
    if (options.host == SaverHost::Window) {
        window_->size(kTryOutWindowSize.width, kTryOutWindowSize.height);
        window_->label(platform::kSaverTitle);
    } else if (onRoot_) {
        // The root window itself: nothing of ours a window manager could
        // frame or place.
    } else if (hostWindow_) {
        platform::PlaceInHostWindow(*window_, hostWindow_);
    } else {
        window_->label(kWindowName);
        // The whole X screen, every monitor black, whatever the window
        // manager.
        const platform::ScreenRect screen = platform::WholeScreen();
        platform::MakeCoveringWindow(*window_, screen.x, screen.y, screen.width, screen.height);
    }
    const HostRow& row = HostOf(options.host);
    coversScreen_ = row.covers == HostCover::kScreen || (row.covers == HostCover::kBareRoot && onRoot_);
}

Fl_Window* SaverForm::Window() { return onRoot_ ? &platform::RootWindowStandIn() : window_.get(); }

void SaverForm::FormCreate() {
    // Floating-point faults are already off on Linux; keep it so explicitly,
    // so a division by zero in the drawing gives an infinity, not a signal.
    fedisableexcept(FE_ALL_EXCEPT);
}

void SaverForm::FormShow() {
    Fl_Window& window = *Window();
    if (options_.host == SaverHost::FullScreen) {
        // The pointer goes and the input comes to us before anything else.
        window.cursor(FL_CURSOR_NONE);
        platform::CoverScreen(window);
    }
    if (hostWindow_ && !onRoot_) {
        platform::WatchHostWindow(
            window, hostWindow_, [this](int w, int h) { window_->resize(0, 0, w, h); },
            [this] { HostWindowGone(); });
    }
    if (options_.host != SaverHost::Window && !onRoot_) platform::NameWindow(window, kWindowName, kWindowName);
    if (!hostWindow_) platform::WatchWindowDestroyed(window, [this] { HostWindowGone(); });
    // The black window is on the screen before the GL driver starts loading.
    XFlush(fl_display);
    {
        std::string error;
        gl_ = platform::CreateX11Target(fl_display, fl_xid(&window), loadFor_, error);
        if (!gl_) {
            std::fprintf(stderr, "%s: %s\n", platform::kProgramName, error.c_str());
            exitStatus_ = 1;
            Close();
            return;
        }
    }
    // The run in the new context: the stage at the window's size, the first
    // picture (a missing bitmap stops the showing here), the scene. A host
    // runs a copy on each monitor: only the first monitor's plays.
    RunPlace place;
    place.width = window.w();
    place.height = window.h();
    place.textScale = platform::XDisplayScale();
    const HostRow& row = HostOf(options_.host);
    place.playsSound = !row.inHostWindow ||
                       HostedCopyPlaysSound(platform::HostWindowOnScreen(hostWindow_), platform::ScreenMonitors());
    // The pointer and the input rule. A host's window gets its input from
    // the host, and a try-out window is closed like any other.
    Fl::get_mouse(place.startCursorX, place.startCursorY);
    place.inputRule = row.input == HostInput::kSaverRule;
    if (gl_->ClearsRects())
        place.rectClear = [this](const models::PixelRect& r, bool colour, bool depth) {
            return gl_->ClearRect(r, colour, depth);
        };
    {
        std::string error;
        run_ = SaverRun::Start(WindowRunSpec(options_, hostWindow_), settings_, place, *this, error);
        if (!run_) {
            if (!error.empty()) throw platform::Exception(error);
            exitStatus_ = 1;
            Close();
            return;
        }
    }
    ApplyMonitorViews();
    if (coversScreen_) platform::WatchScreenMonitors([this] { MonitorsChanged(); });
    if (place.inputRule)
        platform::Application.OnMessage = [this](const platform::Message& m) { SaverMessageHook(m); };
    // Frames from now on, the first one at once.
    frameTimer_.StartAtOnce();
}

void SaverForm::HostWindowGone() {
    // Our window is gone: another client destroyed it, or it went with the
    // host's. FLTK and the GL driver can't be taken down around a window
    // that no longer exists without faulting, and there is nothing left to
    // restore (no pointer, no lock, no settings): keep the trace whole and
    // leave at once.
    frameTimer_.SetEnabled(false);
    if (run_) run_->Finish();
    std::fflush(nullptr);
    _exit(0);
}

void SaverForm::FormResize() {
    if (!gl_ || !run_) return;
    gl_->MakeCurrent();
    gl_->Resize(Window()->w(), Window()->h());
    run_->Stage().Resize(Window()->w(), Window()->h());
    ApplyMonitorViews();
}

void SaverForm::ApplyMonitorViews() {
    if (!coversScreen_ || !run_ || !gl_) return;
    // A window of our own lies where FLTK put it; the root window is the
    // screen.
    Fl_Window& window = *Window();
    const platform::ScreenRect where = onRoot_ ? platform::ScreenRect{0, 0, window.w(), window.h()}
                                               : platform::ScreenRect{window.x(), window.y(), window.w(), window.h()};
    gl_->MakeCurrent();
    run_->Stage().SetViews(MonitorViews(where, platform::ScreenMonitors()));
}

void SaverForm::MonitorsChanged() {
    // A monitor came or went (or the screen changed its size): the window
    // keeps covering the whole screen, and each monitor gets its view anew.
    const platform::ScreenRect screen = platform::WholeScreen();
    Fl_Window& window = *Window();
    if (onRoot_) {
        // The stand-in for the root window only records its size.
        if (window.w() != screen.width || window.h() != screen.height) {
            window.Fl_Widget::resize(0, 0, screen.width, screen.height);
            FormResize();
        }
    } else if (window.x() != screen.x || window.y() != screen.y || window.w() != screen.width ||
               window.h() != screen.height) {
        window.resize(screen.x, screen.y, screen.width, screen.height);
    }
    ApplyMonitorViews();
}

void SaverForm::StepAside() {
    if (options_.host == SaverHost::FullScreen)
        platform::UncoverScreen(*window_);
    else if (!onRoot_)
        window_->iconize();
}

void SaverForm::FormClose() {
    platform::ExitWatchdogEndRequested(exitStatus_);
    platform::SetScreenSaverRunning(false);
    frameTimer_.SetEnabled(false);
    // The screen comes back at once.
    StepAside();
    // The trace's last lines are written by now, or it says it was cut short.
    if (run_ && !run_->Finish()) platform::ExitWatchdogEndRequested(exitStatus_ = 1);
}

void SaverForm::FormHide() {
    frameTimer_.SetEnabled(false);
    if (run_ && !run_->Finish()) exitStatus_ = 1;
    if (gl_) {
        gl_->MakeCurrent();
        run_.reset();
    }
    // Before the window goes: the surface is on it.
    gl_.reset();
    platform::Application.OnMessage = nullptr;
    if (options_.host == SaverHost::FullScreen) platform::UncoverScreen(*window_);
    if (!onRoot_) window_->cursor(FL_CURSOR_DEFAULT);
}

void SaverForm::SaverMessageHook(const platform::Message& message) {
    if (run_ && run_->Ends(message)) Close();
}

void SaverForm::RunFrame() {
    if (!run_ || !gl_ || Closed()) return;
    gl_->MakeCurrent();
    const RunOutcome outcome = run_->Frame();
    if (outcome == RunOutcome::kFailed) exitStatus_ = 1;
    if (outcome != RunOutcome::kGoesOn) Close();
    // --frames: the last frame stays on the screen, for a screenshot of it.
    if (run_->Held()) frameTimer_.SetEnabled(false);
}

bool SaverForm::ShowFrame(long long) {
    // Where the back buffer still shows an earlier frame, only what that
    // frame and this one draw needs clearing; only what changed is shown.
    run_->Draw(gl_->BackBufferAge());
    std::vector<platform::WindowRect> changed;
    std::string error;
    gl_->Present(LastFrameChanges(run_->Stage(), changed) ? &changed : nullptr, error);
    return true;
}

void SaverForm::Redraw() {
    // Until the context is up the window's black background stands.
    if (!gl_ || Closed()) return;
    gl_->MakeCurrent();
    if (!run_) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // An expose: clear whole, whatever the back buffer was said to hold.
        run_->Draw(0);
    }
    std::string error;
    gl_->Present(nullptr, error);
}

}  // namespace shell
