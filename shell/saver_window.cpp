#include "shell/saver_window.h"

#include <cfenv>
#include <cstdio>
#include <unistd.h>
#include <ctime>

#include <FL/Fl.H>
#include <FL/Fl_Gl_Window.H>
#include <FL/gl.h>

#include "config/config_form.h"
#include "platform/host_window.h"
#include "platform/local_clock.h"
#include "platform/saver_running_flag.h"
#include "platform/screen_monitors.h"
#include "platform/window_names.h"
#include "shell/monitor_views.h"
#include "shell/picture_loading.h"

namespace shell {

TForm1* Form1 = nullptr;

namespace {
// The name and class window managers and tools know the saver's window by.
constexpr const char* kWindowName = "kxorb-saver";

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
    SaverGlWindow(TForm1& form, int w, int h, const char* title)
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
    TForm1& form_;
};

TForm1::TForm1() : Timer1([this] { Timer1Timer(); }) {
    const int screenW = Fl::w() > 0 ? Fl::w() : 1024;
    const int screenH = Fl::h() > 0 ? Fl::h() : 768;
    window_ = std::make_unique<SaverGlWindow>(*this, screenW, screenH, nullptr);
    window_->end();
    platform::UseSaverPixelFormat(*window_);
    window_->color(FL_BLACK);
    // A window-manager close (or Escape in a try-out window) closes the form;
    // FLTK's default would just hide the window.
    window_->callback([](Fl_Widget*, void* form) { static_cast<TForm1*>(form)->Close(); }, this);
    Timer1.SetIntervalMicroseconds(options_.delayMicroseconds);
    Form1 = this;
}

TForm1::~TForm1() {
    Timer1.SetEnabled(false);
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::Configure(const Options& options, unsigned long hostWindow) {
    options_ = options;
    hostWindow_ = hostWindow;
    Timer1.SetIntervalMicroseconds(options.delayMicroseconds > 0 ? options.delayMicroseconds : 1);
    if (!options.traceFile.empty()) {
        traceFile_.open(options.traceFile, std::ios::out | std::ios::trunc);
        if (traceFile_)
            trace_ = std::make_unique<director::TraceWriter>(traceFile_);
        else
            std::fprintf(stderr, "kxorb-saver: cannot write the trace file \"%s\"\n",
                         options.traceFile.c_str());
    }
    window_->xclass(kWindowName);
    if (options.host == SaverHost::Window) {
        window_->size(kTryOutWindowSize.width, kTryOutWindowSize.height);
        window_->label("KX:ORB Rarerivude Screen Saver");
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

Fl_Window* TForm1::Window() { return window_.get(); }

void TForm1::FormCreate() {
    // Floating-point faults are already off on Linux; keep it so explicitly,
    // so a division by zero in the drawing gives an infinity, not a signal.
    fedisableexcept(FE_ALL_EXCEPT);
}

void TForm1::FormShow() {
    if (hostWindow_) {
        platform::WatchHostWindow(
            *window_, hostWindow_, [this](int w, int h) { window_->resize(0, 0, w, h); },
            [this] { HostWindowGone(); });
    }
    if (options_.host != SaverHost::Window) platform::NameWindow(*window_, kWindowName, kWindowName);
    // 1-3: the context.
    saverContext_ = platform::CreateGLContext(*window_);
    // 4: the scene's random numbers.
    const std::uint32_t seed = options_.haveSeed ? static_cast<std::uint32_t>(options_.seed)
                                                 : static_cast<std::uint32_t>(platform::SecondsNow());
    // The picture file list is left to the first picture choice.
    const config::SettingsValues values =
        config::ReadSettingsValues(*config::Form2, config::PictureList::kLeftOut);
    // 5, 6: the stage (view and projection, light and materials), then the
    // first picture texture (the scene's start selector: "TITLE"). A missing
    // bitmap stops the showing here.
    models::StageOptions stageOptions;
    stageOptions.width = window_->w();
    stageOptions.height = window_->h();
    stageOptions.sceneSeed = seed;
    stageOptions.countdownVisible = values.cd;
    stage_ = std::make_unique<models::SceneStage>(stageOptions);
    ApplyMonitorViews();
    if (coversScreen_) platform::WatchScreenMonitors([this] { MonitorsChanged(); });
    {
        std::string error;
        if (!stage_->LoadFirstPicture(error)) throw platform::Exception(error);
    }
    // 7-10: the settings as one value: the release moment (a year that is not
    // a number stops the showing here), the colours as material numbers, the
    // countdown and sound switches.
    settings_ = SaverSettingsFrom(values);
    if (settings_.scene.useDir) {
        settings_.scene.pictureFiles = director::PictureFileList::Deferred([] {
            return config::Form2 ? config::Form2->PictureFiles() : std::vector<std::string>{};
        });
    }
    // The sound device opens right after the first frame is shown: not on
    // the first cue, which would stall that frame, and not before the first
    // frame, which would keep the screen waiting.
    openAudio_ = settings_.scene.sound;
    hooks_ = std::make_unique<StageFrameHooks>(*stage_, settings_.scene, *this);
    director_ = std::make_unique<director::SceneDirector>(
        *hooks_, director::SetupFor(settings_.scene, seed, options_.episode));
    hooks_->Attach(*director_);
    // 11, 12: the pointer and the input hook. A host's window gets its input
    // from the host, and a try-out window is closed like any other.
    Fl::get_mouse(startCursorX_, startCursorY_);
    if (options_.host == SaverHost::FullScreen) {
        window_->cursor(FL_CURSOR_NONE);
        inputHook_ = std::make_unique<SaverInputHook>(startCursorX_);
        platform::Application.OnMessage = [this](const platform::Message& m) { SaverMessageHook(m); };
    }
    // 13: frames from now on, the first one at once.
    Timer1.StartAtOnce();
}

void TForm1::HostWindowGone() {
    // Our window went with the host's. FLTK and the GL driver can't be taken
    // down around a window that no longer exists without faulting, and there
    // is nothing left to restore (no pointer, no lock, no settings): keep the
    // trace whole and leave at once.
    Timer1.SetEnabled(false);
    if (trace_) traceFile_.flush();
    std::fflush(nullptr);
    _exit(0);
}

void TForm1::FormResize() {
    if (!saverContext_.context || !stage_) return;
    window_->make_current();
    stage_->Resize(window_->w(), window_->h());
    ApplyMonitorViews();
}

void TForm1::ApplyMonitorViews() {
    if (!coversScreen_ || !stage_ || !saverContext_.context) return;
    // A window of our own lies where FLTK put it; one in the root window
    // covers it from its corner.
    const platform::ScreenRect where =
        hostWindow_ ? platform::ScreenRect{0, 0, window_->w(), window_->h()}
                    : platform::ScreenRect{window_->x(), window_->y(), window_->w(), window_->h()};
    window_->make_current();
    stage_->SetViews(MonitorViews(where, platform::ScreenMonitors()));
}

void TForm1::MonitorsChanged() {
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

void TForm1::FormClose() {
    platform::SetScreenSaverRunning(false);
    Timer1.SetEnabled(false);
    window_->iconize();
}

void TForm1::FormHide() {
    Timer1.SetEnabled(false);
    director_.reset();
    hooks_.reset();
    if (saverContext_.context) {
        window_->make_current();
        stage_.reset();
    }
    platform::DestroyGLContext(saverContext_);
    platform::Application.OnMessage = nullptr;
    inputHook_.reset();
    window_->cursor(FL_CURSOR_DEFAULT);
}

void TForm1::SaverMessageHook(const platform::Message& message) {
    if (inputHook_ && inputHook_->Ends(message)) Close();
}

void TForm1::Timer1Timer() {
    // An error box shown by a picture load runs its own event loop inside
    // the frame, and this timer keeps ticking there: no frame may start
    // inside another.
    if (!director_ || !saverContext_.context || Closed() || inFrame_) return;
    window_->make_current();
    ++frameNumber_;
    inFrame_ = true;
    const director::FrameEnd end = director_->Timer1Timer();
    inFrame_ = false;
    if (trace_) {
        trace_->WriteFrame(frameNumber_, director_->GetScene(), director_->CountdownLine(),
                           director_->Cues());
        traceFile_.flush();  // a run ends on input at any moment: keep the file whole
    }
    if (end == director::FrameEnd::kCloseSaver) Close();
    if (openAudio_) {
        openAudio_ = false;
        audio_.Open();
    }
}

void TForm1::Redraw() {
    if (!director_ || !stage_) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    models::FrameOverlay overlay;
    overlay.countdownLine = director_->CountdownLine();
    overlay.fpsLine = fpsText_;
    stage_->DrawFrame(director_->GetScene(), overlay);
}

void TForm1::BeforeClosingBox() {
    // The saver closes after this box: take the window off the screen first,
    // so that the box is not hidden under it.
    window_->iconize();
}

void TForm1::AfterMessageBox() { window_->make_current(); }

const char* TForm1::FpsLine() {
    if (!options_.showFps) return nullptr;
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const double seconds = static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
    if (fpsSince_ < 0) fpsSince_ = seconds;
    ++fpsFrames_;
    if (seconds - fpsSince_ >= 1.0) {
        std::snprintf(fpsText_, sizeof fpsText_, "%.1f fps", fpsFrames_ / (seconds - fpsSince_));
        fpsSince_ = seconds;
        fpsFrames_ = 0;
    }
    return fpsText_;
}

void TForm1::Present() { window_->swap_buffers(); }

bool TForm1::PlayCue(const char* name) { return audio_.PlayCue(name); }

countdown::LocalTime TForm1::Now() { return platform::LocalNow(); }

}  // namespace shell
