#include "shell/wayland_saver.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cmath>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "models/scene_stage.h"
#include "platform/application.h"
#include "platform/exit_watchdog.h"
#include "platform/message_box.h"
#include "platform/program_name.h"
#include "platform/saver_running_flag.h"
#include "platform/wayland/wayland_client.h"
#include "platform/wayland/wayland_surface.h"
#include "platform/wayland/wayland_targets.h"
#include "shell/frame_changes.h"
#include "shell/host_table.h"
#include "shell/picture_loading.h"
#include "shell/run_settings.h"
#include "shell/saver_run.h"

namespace shell {

namespace {

using platform::SurfaceRole;
using platform::SurfaceSize;
using platform::WaylandInput;

// The try-out window's size where the compositor leaves it to the client.
constexpr SurfaceSize kWindowSize{1280, 720};
constexpr std::uint32_t kEscapeKey = 1;  // evdev's KEY_ESC

// SIGTERM, SIGINT and SIGHUP write a byte here; the loop waits on it with
// the compositor's socket.
int signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t endingSignal = 0;  // the signal's number

void OnTerminationSignal(int sig) {
    endingSignal = sig;
    // Should the loop be stuck, the process still ends by it.
    platform::ExitWatchdogSignalArrived(sig);
    const char byte = 1;
    const int saved = errno;
    (void)!write(signalPipe[1], &byte, 1);
    errno = saved;
}

bool WatchSignals() {
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
    platform::StartExitWatchdog({});
    return true;
}

std::int64_t MonotonicMicros() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
}

void Say(const std::string& line) { std::fprintf(stderr, "%s: %s\n", platform::kProgramName, line.c_str()); }

class WaylandSaver : public RunHost {
public:
    // `targets`: how the frames reach the surfaces.
    WaylandSaver(const Options& options, platform::WaylandClient& client, platform::WaylandTargets& targets,
                 SurfaceRole role)
        : options_(options), client_(client), targets_(targets), role_(role) {}
    ~WaylandSaver() override;

    int Run();

    bool ShowFrame(long long frame) override { return DrawSurfaces(frame); }

private:
    bool SetUp();
    void OutputReady(const platform::WaylandOutput& output);
    void OutputGone(std::uint32_t id);
    void Input(const WaylandInput& input);
    bool Ours(wl_surface* surface) const;
    void DropClosedSurfaces();
    void ApplyViews();
    // Draws each surface that is ready for `frame` and hasn't shown it, or
    // that has a new size; false when drawing failed (said).
    bool DrawSurfaces(long long frame);
    void Tick();
    [[noreturn]] void CompositorGone();
    void AddSurface(std::unique_ptr<platform::WaylandSurface> surface);
    // The largest buffer of the surfaces now.
    SurfaceSize LargestSurface() const;

    const Options& options_;
    platform::WaylandClient& client_;
    platform::WaylandTargets& targets_;
    SurfaceRole role_;
    config::Settings settings_;

    std::unique_ptr<SaverRun> run_;

    struct Drawn {
        std::unique_ptr<platform::WaylandSurface> surface;
        std::unique_ptr<platform::PresentTarget> target;  // the surface's, drawn into
        long long frame = 0;  // the frame it shows
    };
    std::vector<Drawn> surfaces_;
    std::vector<models::StageView> views_;  // one a surface, as applied to the stage
    std::vector<std::uint32_t> closedOutputs_;  // the compositor took our surface off these
    bool anyClosed_ = false;

    bool pointerKnown_ = false;
    // The pointer as the hook sees it, from 0, 0 where it was first seen,
    // and the surface position that is 0, 0 there.
    double pointerOriginX_ = 0;
    double pointerOriginY_ = 0;
    double pointerX_ = 0;
    double pointerY_ = 0;

    bool ended_ = false;
    int status_ = 0;
};

WaylandSaver::~WaylandSaver() {
    surfaces_.clear();
    // The stage's textures and lists go with the context current.
    targets_.MakeCurrent();
    run_.reset();
    if (role_ == SurfaceRole::kOverlay || role_ == SurfaceRole::kFullScreen) platform::SetScreenSaverRunning(false);
}

bool WaylandSaver::SetUp() {
    settings_ = LoadRunSettings(options_);
    // The run in the context made current without a surface, as the X11
    // window's show makes it in its own.
    const bool saver = HostOf(options_.host).input == HostInput::kSaverRule;
    RunPlace place;
    place.width = kWindowSize.width;
    place.height = kWindowSize.height;
    place.inputRule = saver;
    if (targets_.ClearsRects())
        place.rectClear = [this](const models::PixelRect& r, bool colour, bool depth) {
            return targets_.ClearRect(r, colour, depth);
        };
    std::string error;
    run_ = SaverRun::Start(WindowRunSpec(options_, 0), settings_, place, *this, error);
    if (!run_) {
        if (!error.empty()) ReportPictureTextureFailure(error);
        return false;
    }
    if (saver) {
        platform::SetScreenSaverRunning(true);
        client_.HideCursor(true);
    }
    platform::WaylandClient::Handlers handlers;
    handlers.outputReady = [this](const platform::WaylandOutput& output) { OutputReady(output); };
    handlers.outputGone = [this](std::uint32_t id) { OutputGone(id); };
    handlers.input = [this](const WaylandInput& input) { Input(input); };
    client_.SetHandlers(std::move(handlers));

    if (role_ == SurfaceRole::kWindow) {
        auto surface = platform::WaylandSurface::Create(client_, targets_.Gl(), role_, nullptr, kWindowSize,
                                                        platform::kSaverTitle, error);
        if (!surface) {
            Say(error);
            return false;
        }
        AddSurface(std::move(surface));
    } else {
        for (const auto& output : client_.Outputs())
            if (output->described) OutputReady(*output);
        if (surfaces_.empty() && role_ != SurfaceRole::kBackground) {
            Say("the Wayland compositor has no outputs to show the saver on");
            return false;
        }
    }
    return !ended_;
}

void WaylandSaver::OutputReady(const platform::WaylandOutput& output) {
    for (Drawn& drawn : surfaces_) {
        if (role_ == SurfaceRole::kWindow || drawn.surface->OutputId() == output.id) {
            drawn.surface->OutputChanged();
            if (role_ != SurfaceRole::kWindow) return;
        }
    }
    if (role_ == SurfaceRole::kWindow) return;
    if (std::find(closedOutputs_.begin(), closedOutputs_.end(), output.id) != closedOutputs_.end()) return;
    std::string error;
    auto surface = platform::WaylandSurface::Create(client_, targets_.Gl(), role_, &output, kWindowSize,
                                                    platform::kSaverTitle, error);
    if (!surface) {
        Say(error);
        status_ = 1;
        ended_ = true;
        return;
    }
    AddSurface(std::move(surface));
}

void WaylandSaver::AddSurface(std::unique_ptr<platform::WaylandSurface> surface) {
    Drawn drawn;
    drawn.target = targets_.TargetFor(*surface);
    drawn.surface = std::move(surface);
    surfaces_.push_back(std::move(drawn));
}

void WaylandSaver::OutputGone(std::uint32_t id) {
    closedOutputs_.erase(std::remove(closedOutputs_.begin(), closedOutputs_.end(), id), closedOutputs_.end());
    if (role_ == SurfaceRole::kWindow) {
        for (Drawn& drawn : surfaces_) drawn.surface->OutputChanged();
        return;
    }
    surfaces_.erase(std::remove_if(surfaces_.begin(), surfaces_.end(),
                                   [id](const Drawn& d) { return d.surface->OutputId() == id; }),
                    surfaces_.end());
}

bool WaylandSaver::Ours(wl_surface* surface) const {
    for (const Drawn& drawn : surfaces_)
        if (drawn.surface->Surface() == surface) return true;
    return false;
}

void WaylandSaver::Input(const WaylandInput& input) {
    if (ended_ || !Ours(input.surface)) return;
    const HostInput rule = HostOf(options_.host).input;
    if (rule == HostInput::kWindowClose) {
        if (input.kind == WaylandInput::Kind::kKeyDown && input.key == kEscapeKey) ended_ = true;
        return;
    }
    if (rule != HostInput::kSaverRule) return;
    platform::Message message;
    switch (input.kind) {
        case WaylandInput::Kind::kKeyDown: message.kind = platform::MessageKind::KeyDown; break;
        case WaylandInput::Kind::kKeyUp:
            // The release of a key pressed for another program (the Enter
            // that started the saver from a terminal) is not the user's
            // doing here.
            if (input.pressedBeforeFocus) return;
            message.kind = platform::MessageKind::KeyUp;
            break;
        case WaylandInput::Kind::kButtonDown: message.kind = platform::MessageKind::ButtonDown; break;
        case WaylandInput::Kind::kPointerEnter:
            // Wayland tells a surface's own coordinates only: the pointer's
            // path runs on from where it left the last surface, so that only
            // movement counts, not which output it is over.
            pointerOriginX_ = input.x - pointerX_;
            pointerOriginY_ = input.y - pointerY_;
            pointerKnown_ = true;
            return;
        case WaylandInput::Kind::kPointerMotion:
            if (!pointerKnown_) {
                pointerOriginX_ = input.x;
                pointerOriginY_ = input.y;
                pointerKnown_ = true;
            }
            pointerX_ = input.x - pointerOriginX_;
            pointerY_ = input.y - pointerOriginY_;
            message.kind = platform::MessageKind::MouseMove;
            message.x = static_cast<int>(std::lround(pointerX_));
            message.y = static_cast<int>(std::lround(pointerY_));
            break;
    }
    if (run_->Ends(message)) ended_ = true;
}

void WaylandSaver::DropClosedSurfaces() {
    for (auto it = surfaces_.begin(); it != surfaces_.end();) {
        if (!it->surface->Closed()) {
            ++it;
            continue;
        }
        anyClosed_ = true;
        if (it->surface->OutputId() != 0) closedOutputs_.push_back(it->surface->OutputId());
        // A toplevel's close is the user's or the compositor's request to
        // end, as a window manager's close ends the X11 saver.
        if (it->surface->Role() == SurfaceRole::kWindow || it->surface->Role() == SurfaceRole::kFullScreen)
            ended_ = true;
        it = surfaces_.erase(it);
    }
    if (anyClosed_ && surfaces_.empty() && role_ == SurfaceRole::kOverlay && !ended_) {
        Say("the Wayland compositor closed the saver's surfaces");
        ended_ = true;
    }
}

void WaylandSaver::ApplyViews() {
    std::vector<models::StageView> views;
    for (const Drawn& drawn : surfaces_) {
        const SurfaceSize size = drawn.surface->BufferPixels();
        views.push_back({0, 0, std::max(1, size.width), std::max(1, size.height)});
    }
    const auto same = [](const models::StageView& a, const models::StageView& b) {
        return a.left == b.left && a.bottom == b.bottom && a.width == b.width && a.height == b.height;
    };
    if (views.size() == views_.size() && std::equal(views.begin(), views.end(), views_.begin(), same)) return;
    views_ = views;
    if (views.size() == 1)
        run_->Stage().Resize(views[0].width, views[0].height);
    else
        run_->Stage().SetViews(views);
}

SurfaceSize WaylandSaver::LargestSurface() const {
    SurfaceSize largest{1, 1};
    for (const Drawn& drawn : surfaces_) {
        const SurfaceSize size = drawn.surface->BufferPixels();
        largest.width = std::max(largest.width, size.width);
        largest.height = std::max(largest.height, size.height);
    }
    return largest;
}

bool WaylandSaver::DrawSurfaces(long long frame) {
    for (std::size_t i = 0; i < surfaces_.size(); ++i) {
        Drawn& drawn = surfaces_[i];
        platform::WaylandSurface& surface = *drawn.surface;
        const bool due = surface.WantsFrame() && drawn.frame != frame;
        if (!due && !surface.NeedsDrawing()) continue;
        ApplyViews();
        std::string error;
        if (!surface.BeginFrame(error)) {
            if (error.empty()) continue;  // no size to draw at yet
            Say(error);
            return false;
        }
        targets_.FitDrawing(LargestSurface());
        platform::PresentTarget& target = *drawn.target;
        // One surface is the stage's whole drawing: where the buffer drawn
        // into is known to hold the last frame, only what that frame and this
        // one draw is cleared, and only what changed is copied, as in the X11
        // window. Surfaces of their own each clear whole.
        std::vector<platform::WindowRect> changed;
        bool known = false;
        // The lines in the output's own pixels: twice as large at scale 2.
        run_->Stage().SetTextScale(surface.BufferScale());
        if (views_.size() > 1) {
            run_->DrawView(i);
        } else {
            run_->Draw(target.BackBufferAge());
            known = LastFrameChanges(run_->Stage(), changed);
        }
        if (!target.Present(known ? &changed : nullptr, error)) {
            if (!client_.Flush() || !client_.Dispatch(false)) CompositorGone();
            Say(error);
            return false;
        }
        drawn.frame = frame;
    }
    return true;
}

void WaylandSaver::Tick() {
    platform::Message timer;
    timer.kind = platform::MessageKind::Timer;
    if (run_->Ends(timer)) ended_ = true;
    const long long shownBefore = run_->ShownFrame();
    if (run_->Frame() == RunOutcome::kFailed) {
        status_ = 1;
        ended_ = true;
        return;
    }
    // A frame still waiting for its step's end (or held by --frames) shows
    // nothing new; a surface with a new size gets the frame shown last.
    if (run_->ShownFrame() == shownBefore && !DrawSurfaces(shownBefore)) ended_ = true, status_ = 1;
}

void WaylandSaver::CompositorGone() {
    Say("lost the Wayland compositor: " + client_.ErrorText());
    // Nothing on the far side is left to restore, and EGL and Mesa can't be
    // taken down cleanly over a dead connection: the trace is made whole and
    // the program leaves.
    if (run_) run_->Finish();
    std::fflush(nullptr);
    if (role_ == SurfaceRole::kOverlay || role_ == SurfaceRole::kFullScreen) platform::SetScreenSaverRunning(false);
    _exit(1);
}

int WaylandSaver::Run() {
    if (!SetUp()) return status_ ? status_ : 1;
    const std::int64_t period = std::max<long>(options_.delayMicroseconds, 1);
    std::int64_t next = MonotonicMicros();
    while (!ended_) {
        if (!client_.Flush()) CompositorGone();
        const std::int64_t now = MonotonicMicros();
        const std::int64_t wait = std::max<std::int64_t>(0, next - now);
        timespec timeout{static_cast<time_t>(wait / 1'000'000), static_cast<long>(wait % 1'000'000) * 1000};
        pollfd fds[2] = {{client_.Fd(), POLLIN, 0}, {signalPipe[0], POLLIN, 0}};
        const int ready = ppoll(fds, 2, &timeout, nullptr);
        if (ready < 0 && errno != EINTR) CompositorGone();
        if (ready > 0 && (fds[1].revents & POLLIN)) break;  // a termination signal: the saver's normal end
        const bool readable = ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR));
        if (!client_.Dispatch(readable)) CompositorGone();
        DropClosedSurfaces();
        if (ended_) break;
        if (MonotonicMicros() >= next) {
            Tick();
            next += period;
            // Late (a slow frame, a stalled compositor): the next frame a
            // whole period from now, not a burst to catch up.
            const std::int64_t after = MonotonicMicros();
            if (next < after) next = after + period;
        }
    }
    if (!run_->Finish()) status_ = 1;
    return status_;
}

SurfaceRole RoleFor(const Options& options, const platform::WaylandClient& client) {
    switch (options.host) {
        case SaverHost::Background: return SurfaceRole::kBackground;
        case SaverHost::Window: return SurfaceRole::kWindow;
        default: return client.LayerShell() ? SurfaceRole::kOverlay : SurfaceRole::kFullScreen;
    }
}

// The size drawn at a frame rate, for llvmpipe's thread choice: the outputs
// side by side, as the X11 saver's screen spans its monitors.
SurfaceSize DrawingSizeFor(SurfaceRole role, const platform::WaylandClient& client) {
    if (role == SurfaceRole::kWindow) return kWindowSize;
    SurfaceSize size;
    for (const auto& output : client.Outputs()) {
        const bool turned = output->transform % 2 == 1;
        size.width += turned ? output->modeHeight : output->modeWidth;
        size.height = std::max(size.height, turned ? output->modeWidth : output->modeHeight);
    }
    return size;
}

}  // namespace

int RunWaylandSaver(const Options& options, const char* waylandDisplay) {
    // Boxes would need X: a Wayland run says them on stderr under the
    // saver's caption.
    platform::UseConsoleMessages(true);
    platform::Application.SetTitle(platform::kSaverTitle);
    if (!WatchSignals()) {
        Say("cannot watch for termination signals");
        return 1;
    }
    std::string error;
    std::unique_ptr<platform::WaylandClient> client = platform::WaylandClient::Connect(waylandDisplay, error);
    if (!client) {
        Say(error + " (--x11 runs the saver on X11 instead)");
        return 1;
    }
    const SurfaceRole role = RoleFor(options, *client);
    if (role == SurfaceRole::kBackground && !client->LayerShell()) {
        Say("--background needs a compositor with the layer shell (sway, Hyprland, river, KWin, ...); this one has none");
        return 1;
    }
    if (role != SurfaceRole::kBackground && role != SurfaceRole::kOverlay && !client->WmBase()) {
        Say("the Wayland compositor offers neither the layer shell nor xdg-shell");
        return 1;
    }
    // The one way this connection's frames reach its surfaces.
    std::unique_ptr<platform::WaylandTargets> targets =
        platform::WaylandTargets::Create(*client, DrawingSizeFor(role, *client), error);
    if (!targets) {
        Say(error);
        return 1;
    }
    int status = 0;
    {
        WaylandSaver saver(options, *client, *targets, role);
        status = saver.Run();
    }
    // Ended by a signal, as a locker ends its background program: end by
    // its default action, which is what the sender waits to see, and leave
    // the driver's and the connection's teardown to the system.
    if (const int sig = endingSignal) {
        std::fflush(nullptr);
        std::signal(sig, SIG_DFL);
        std::raise(sig);
    }
    targets.reset();
    client.reset();
    return status;
}

}  // namespace shell
