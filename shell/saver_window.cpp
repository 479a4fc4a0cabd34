#include "shell/saver_window.h"

#include <cfenv>
#include <cstdio>
#include <unistd.h>

#include <FL/Fl.H>
#include <FL/Fl_Gl_Window.H>
#include <FL/gl.h>

#include "platform/host_window.h"
#include "platform/local_clock.h"
#include "platform/saver_running_flag.h"
#include "platform/screen_monitors.h"
#include "platform/window_names.h"
#include "shell/hosted_copies.h"
#include "shell/monitor_views.h"
#include "platform/program_name.h"

namespace shell {

namespace {
// The name and class window managers and tools know the saver's window by.
constexpr const char* kWindowName = platform::kProgramName;

// Full screen over all of FLTK's screens: the ones with the top, bottom,
// left and right edges.
void SpanEveryMonitor(Fl_Window& window) {
    const int count = Fl::screen_count();
    if (count < 2) return;
    int top = 0, bottom = 0, left = 0, right = 0;
    int topY = 0, bottomY = 0, leftX = 0, rightX = 0;
    for (int i = 0; i < count; ++i) {
        int x = 0, y = 0, w = 0, h = 0;
        Fl::screen_xywh(x, y, w, h, i);
        if (i == 0 || y < topY) topY = y, top = i;
        if (i == 0 || y + h > bottomY) bottomY = y + h, bottom = i;
        if (i == 0 || x < leftX) leftX = x, left = i;
        if (i == 0 || x + w > rightX) rightX = x + w, right = i;
    }
    window.fullscreen_screens(top, bottom, left, right);
}
}  // namespace

// The GL window behind the form. It leaves all drawing to the form, which
// steps the scene in its timer and only redraws the state on an expose.
class SaverGlWindow : public Fl_Gl_Window {
public:
    SaverGlWindow(SaverForm& form, int w, int h, const char* title)
        : Fl_Gl_Window(w, h, title), form_(form) {}

    void draw() override { form_.Redraw(); }

    void resize(int x, int y, int w, int h) override {
        const bool sizeChanged = w != this->w() || h != this->h();
        Fl_Gl_Window::resize(x, y, w, h);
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
            default: return Fl_Gl_Window::handle(event);
        }
    }

private:
    SaverForm& form_;
};

SaverForm::SaverForm() : frameTimer_([this] { RunFrame(); }) {
    const int screenW = Fl::w() > 0 ? Fl::w() : 1024;
    const int screenH = Fl::h() > 0 ? Fl::h() : 768;
    window_ = std::make_unique<SaverGlWindow>(*this, screenW, screenH, nullptr);
    window_->end();
    platform::UseSaverPixelFormat(*window_);
    window_->color(FL_BLACK);
    // A window-manager close (or Escape in a try-out window) closes the form;
    // FLTK's default would just hide the window.
    window_->callback([](Fl_Widget*, void* form) { static_cast<SaverForm*>(form)->Close(); }, this);
    frameTimer_.SetIntervalMicroseconds(options_.delayMicroseconds);
}

SaverForm::~SaverForm() {
    frameTimer_.SetEnabled(false);
}

void SaverForm::Configure(const Options& options, const config::Settings& settings, unsigned long hostWindow) {
    options_ = options;
    settings_ = settings;
    hostWindow_ = hostWindow;
    frameTimer_.SetIntervalMicroseconds(options.delayMicroseconds > 0 ? options.delayMicroseconds : 1);
    if (!options.traceFile.empty()) {
        tracing_ = traceFile_.Open(options.traceFile);
        traceFile_.FlushEveryLine(true);
    }
    window_->xclass(kWindowName);
    if (options.host == SaverHost::Window) {
        window_->size(kTryOutWindowSize.width, kTryOutWindowSize.height);
        window_->label(platform::kSaverTitle);
    } else if (hostWindow_) {
        platform::PlaceInHostWindow(*window_, hostWindow_);
    } else {
        window_->label(kWindowName);
        // The whole X screen, every monitor black.
        const platform::ScreenRect screen = platform::WholeScreen();
        window_->position(screen.x, screen.y);
        window_->size(screen.width, screen.height);
        // FLTK goes full screen under a window manager only for a resizable
        // window; without one it makes the window override-redirect. Either
        // way it covers one monitor unless told the monitors at the edges.
        window_->resizable(window_.get());
        SpanEveryMonitor(*window_);
        window_->fullscreen();
    }
    coversScreen_ = options.host == SaverHost::FullScreen || (hostWindow_ && platform::IsRootWindow(hostWindow_));
}

Fl_Window* SaverForm::Window() { return window_.get(); }

void SaverForm::FormCreate() {
    // Floating-point faults are already off on Linux; keep it so explicitly,
    // so a division by zero in the drawing gives an infinity, not a signal.
    fedisableexcept(FE_ALL_EXCEPT);
}

void SaverForm::FormShow() {
    if (hostWindow_) {
        platform::WatchHostWindow(
            *window_, hostWindow_, [this](int w, int h) { window_->resize(0, 0, w, h); },
            [this] { HostWindowGone(); });
    }
    if (options_.host != SaverHost::Window) platform::NameWindow(*window_, kWindowName, kWindowName);
    saverContext_ = platform::CreateGLContext(*window_);
    const std::uint32_t seed =
        SceneSeed(options_, static_cast<std::uint32_t>(platform::SecondsNow()), hostWindow_);
    // A host runs a copy on each monitor: only the first monitor's plays.
    if (hostWindow_ && !HostedCopyPlaysSound(platform::HostWindowOnScreen(hostWindow_), platform::ScreenMonitors()))
        settings_.sound = false;
    // The stage (view and projection, light and materials), then the first
    // picture texture (the scene's start selector: "TITLE"). A missing
    // bitmap stops the showing here.
    stage_ = std::make_unique<models::SceneStage>(settings_, window_->w(), window_->h());
    ApplyMonitorViews();
    if (coversScreen_) platform::WatchScreenMonitors([this] { MonitorsChanged(); });
    {
        std::string error;
        if (!stage_->LoadFirstPicture(error)) throw platform::Exception(error);
    }
    pictures_ = std::make_unique<StagePictures>(*stage_, settings_, pictures::DecodeWait::kNever);
    // A box (a built-in bitmap that can't be read) may have taken the GL
    // context.
    pictures_->afterMessageBox = [this] { window_->make_current(); };
    director_ = std::make_unique<director::SceneDirector>(*pictures_, settings_,
                                                          director::RunStart{seed, options_.episode});
    loop_ = std::make_unique<RunLoop>(*director_, *this, tracing_ ? &traceFile_ : nullptr);
    // The sound device opens right after the first frame is shown: not on
    // the first cue, which would stall that frame, and not before the first
    // frame, which would keep the screen waiting.
    openAudio_ = settings_.sound;
    // The pointer and the input hook. A host's window gets its input from
    // the host, and a try-out window is closed like any other.
    Fl::get_mouse(startCursorX_, startCursorY_);
    if (options_.host == SaverHost::FullScreen) {
        window_->cursor(FL_CURSOR_NONE);
        inputHook_ = std::make_unique<SaverInputHook>(startCursorX_);
        platform::Application.OnMessage = [this](const platform::Message& m) { SaverMessageHook(m); };
    }
    // Frames from now on, the first one at once.
    frameTimer_.StartAtOnce();
}

void SaverForm::HostWindowGone() {
    // Our window went with the host's. FLTK and the GL driver can't be taken
    // down around a window that no longer exists without faulting, and there
    // is nothing left to restore (no pointer, no lock, no settings): keep the
    // trace whole and leave at once.
    frameTimer_.SetEnabled(false);
    std::fflush(nullptr);
    _exit(0);
}

void SaverForm::FormResize() {
    if (!saverContext_.context || !stage_) return;
    window_->make_current();
    stage_->Resize(window_->w(), window_->h());
    ApplyMonitorViews();
}

void SaverForm::ApplyMonitorViews() {
    if (!coversScreen_ || !stage_ || !saverContext_.context) return;
    // A window of our own lies where FLTK put it; one in the root window
    // covers it from its corner.
    const platform::ScreenRect where =
        hostWindow_ ? platform::ScreenRect{0, 0, window_->w(), window_->h()}
                    : platform::ScreenRect{window_->x(), window_->y(), window_->w(), window_->h()};
    window_->make_current();
    stage_->SetViews(MonitorViews(where, platform::ScreenMonitors()));
}

void SaverForm::MonitorsChanged() {
    // A monitor came or went (or the screen changed its size): the window
    // keeps covering the whole screen, and each monitor gets its view anew.
    // A window in the root window follows the root's size as any host's.
    if (!hostWindow_) {
        const platform::ScreenRect screen = platform::WholeScreen();
        if (window_->x() != screen.x || window_->y() != screen.y || window_->w() != screen.width ||
            window_->h() != screen.height)
            window_->resize(screen.x, screen.y, screen.width, screen.height);
    }
    ApplyMonitorViews();
}

void SaverForm::FormClose() {
    platform::SetScreenSaverRunning(false);
    frameTimer_.SetEnabled(false);
    window_->iconize();
}

void SaverForm::FormHide() {
    frameTimer_.SetEnabled(false);
    loop_.reset();
    director_.reset();
    pictures_.reset();
    if (saverContext_.context) {
        window_->make_current();
        stage_.reset();
    }
    platform::DestroyGLContext(saverContext_);
    platform::Application.OnMessage = nullptr;
    inputHook_.reset();
    window_->cursor(FL_CURSOR_DEFAULT);
}

void SaverForm::SaverMessageHook(const platform::Message& message) {
    if (inputHook_ && inputHook_->Ends(message)) Close();
}

void SaverForm::RunFrame() {
    // An error box shown by a picture load runs its own event loop inside
    // the frame, and this timer keeps ticking there: no frame may start
    // inside another.
    if (!loop_ || !saverContext_.context || Closed() || inFrame_) return;
    window_->make_current();
    inFrame_ = true;
    const RunOutcome outcome = loop_->RunFrame(platform::LocalNow());
    inFrame_ = false;
    if (outcome == RunOutcome::kFailed) exitStatus_ = 1;
    if (outcome != RunOutcome::kGoesOn) Close();
    if (openAudio_) {
        openAudio_ = false;
        audio_.Open();
    }
}

void SaverForm::DrawStepped() {
    models::FrameOverlay overlay;
    overlay.countdownLine = director_->CountdownLine();
    overlay.fpsLine = options_.showFps ? fps_.Line() : nullptr;
    stage_->DrawFrame(director_->GetScene(), overlay);
}

bool SaverForm::Show(const director::SceneDirector&, long long) {
    if (options_.showFps) fps_.Count(MonotonicSeconds());
    DrawStepped();
    window_->swap_buffers();
    return true;
}

void SaverForm::Redraw() {
    if (!director_ || !stage_) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    DrawStepped();
}

bool SaverForm::PlayCue(const char* name) { return audio_.PlayCue(name); }

}  // namespace shell
