#include "shell/idle_resident.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/signalfd.h>
#include <unistd.h>
#include <vector>

#include "platform/child_process.h"
#include "platform/program_name.h"
#include "platform/session_bus/gnome_idle_monitor.h"
#include "platform/session_bus/gnome_session_inhibitors.h"
#include "platform/session_bus/screen_saver_inhibitors.h"
#include "platform/session_bus/session_bus.h"
#include "platform/single_instance_lock.h"
#include "platform/wayland/wayland_idle_watch.h"
#include "platform/x_idle_watch.h"
#include "shell/command_words.h"
#include "shell/idle_cycle.h"
#include "shell/idle_settings.h"
#include "shell/saver_command_line.h"

namespace shell {

namespace {

using platform::kProgramName;

constexpr const char* kResidentLockName = "kxorb-saver-idle";
// How long a saver asked to stop may take before it is killed, when the
// resident itself ends.
constexpr int kSaverGraceMs = 2000;

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool Set(const char* variable) { return variable && variable[0] != '\0'; }

// "GNOME", "sway", ...: the desktop as the session names it, for the lines
// that say what to do on it.
std::string DesktopName() {
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    return Set(desktop) ? desktop : "an unnamed desktop";
}

// This very program: its file, so that the saver is listed by its own name,
// or the running image itself when an upgrade has replaced the file since
// the resident started.
std::string OwnProgram() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return "/proc/self/exe";
    path[length] = '\0';
    const std::string file(path);
    const std::string deleted = " (deleted)";
    if (file.size() > deleted.size() && file.compare(file.size() - deleted.size(), deleted.size(), deleted) == 0)
        return "/proc/self/exe";
    return file;
}

void Say(const std::string& line) { std::fprintf(stderr, "%s: %s\n", kProgramName, line.c_str()); }

// Where the user's input is watched: the X server's idle time or the
// compositor's idle notification, behind one face for the loop.
class IdleSource {
public:
    bool OpenX11(const char* display, std::int64_t waitMs) {
        if (!x11_.Open(display, waitMs)) {
            error_ = x11_.Error();
            return false;
        }
        kind_ = Kind::kX11;
        return true;
    }

    // False with error_ when there is no compositor or it offers no idle
    // protocol (then noProtocol_).
    bool OpenWayland(const char* display, std::int64_t waitMs) {
        if (!wayland_.Connect(display)) {
            error_ = wayland_.Error();
            return false;
        }
        if (wayland_.Offered() == platform::WaylandIdleWatch::Protocol::kNone) {
            noProtocol_ = true;
            wayland_.Close();
            return false;
        }
        if (!wayland_.Watch(waitMs)) {
            error_ = wayland_.Error();
            return false;
        }
        kind_ = Kind::kWayland;
        return true;
    }

    // GNOME's idle monitor on the session bus, for a compositor that offers
    // no idle protocol (Mutter). Its changes come from the bus's Process.
    bool OpenGnome(platform::SessionBus& bus, std::int64_t waitMs) {
        platform::GnomeIdleMonitor::Handlers handlers;
        handlers.idle = [this] { pending_.idle = true, pending_.active = false; };
        handlers.active = [this] { pending_.active = true, pending_.idle = false; };
        if (!gnome_.Start(bus, static_cast<std::uint64_t>(waitMs), handlers)) {
            error_ = gnome_.Error();
            return false;
        }
        kind_ = Kind::kGnome;
        return true;
    }

    // Its own connection to wait on; -1 for GNOME's, which is the bus.
    int Fd() const {
        switch (kind_) {
            case Kind::kX11: return x11_.Fd();
            case Kind::kWayland: return wayland_.Fd();
            case Kind::kGnome:
            case Kind::kNone: break;
        }
        return -1;
    }
    bool Flush() { return kind_ == Kind::kWayland ? wayland_.Flush() : true; }

    struct Changes {
        bool idle = false;
        bool active = false;
        bool lost = false;
    };
    Changes Process() {
        if (kind_ == Kind::kGnome) {
            const Changes changes = pending_;
            pending_ = {};
            return changes;
        }
        if (kind_ == Kind::kX11) {
            const auto c = x11_.Process();
            return {c.idle, c.active, c.lost};
        }
        const auto c = wayland_.Process();
        return {c.idle, c.active, c.lost};
    }

    // Input from a program: the server's idle time starts over where it can.
    void ResetIdleTime() {
        if (kind_ == Kind::kX11)
            x11_.ResetIdleTime();
        else if (kind_ == Kind::kWayland)
            wayland_.SimulateUserActivity();
    }
    bool OnTheBus() const { return kind_ == Kind::kGnome; }

    bool NoProtocol() const { return noProtocol_; }
    const std::string& Error() const { return error_; }

private:
    enum class Kind { kNone, kX11, kWayland, kGnome };
    Kind kind_ = Kind::kNone;
    platform::XIdleWatch x11_;
    platform::WaylandIdleWatch wayland_;
    platform::GnomeIdleMonitor gnome_;
    Changes pending_;  // GNOME's, between two Process calls
    bool noProtocol_ = false;
    std::string error_;
};

// SIGTERM, SIGINT and SIGHUP as a descriptor to poll; the children start
// with them unblocked (platform::ChildProcess).
int TerminationSignalFd() {
    sigset_t signals;
    sigemptyset(&signals);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&signals, sig);
    if (sigprocmask(SIG_BLOCK, &signals, nullptr) != 0) return -1;
    return signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
}

class Resident {
public:
    Resident(const Options& options, const IdleSettings& settings, std::vector<std::string> lockWords)
        : options_(options),
          settings_(settings),
          lockWords_(std::move(lockWords)),
          cycle_(settings.waitSeconds * 1000,
                 settings.lockAfterSeconds ? std::optional<std::int64_t>(*settings.lockAfterSeconds * 1000)
                                           : std::nullopt) {}

    // The session bus and the inhibitors on it, when there is one: set up
    // before Run, their handlers calling into the cycle.
    void UseBus(platform::SessionBus& bus) {
        bus_ = &bus;
        // gnome-session's idle inhibitors, where it runs (false: it doesn't).
        gnomeInhibitors_.Start(bus, [this](bool) { InhibitsChanged(); });
        platform::ScreenSaverInhibitors::Handlers handlers;
        handlers.inhibitedChanged = [this](bool) { InhibitsChanged(); };
        handlers.userActivity = [this] { UserActivity(); };
        if (!screenSaverInhibitors_.Start(bus, handlers))
            Say("org.freedesktop.ScreenSaver: " + screenSaverInhibitors_.Error() +
                "; inhibits asked of it are not seen");
        InhibitsChanged();
    }

    int Run(IdleSource& source, int signalFd) {
        for (;;) {
            if (!source.Flush()) return Lost();
            std::vector<pollfd> fds = {{signalFd, POLLIN, 0}};
            const std::size_t sourceAt = fds.size();
            if (source.Fd() >= 0) fds.push_back({source.Fd(), POLLIN, 0});
            const std::size_t busAt = fds.size();
            if (bus_) fds.push_back({bus_->Fd(), bus_->Events(), 0});
            const std::size_t saverAt = fds.size();
            if (saver_.Running()) fds.push_back({saver_.Fd(), POLLIN, 0});
            const std::size_t lockAt = fds.size();
            if (lock_.Running()) fds.push_back({lock_.Fd(), POLLIN, 0});

            int timeout = -1;
            if (const auto deadline = cycle_.NextDeadline())
                timeout = static_cast<int>(std::max<std::int64_t>(0, *deadline - NowMs()));
            if (bus_) {
                const int busTimeout = bus_->PollTimeoutMs();
                if (busTimeout >= 0 && (timeout < 0 || busTimeout < timeout)) timeout = busTimeout;
            }
            const int ready = poll(fds.data(), fds.size(), timeout);
            if (ready < 0 && errno != EINTR) {
                Say(std::string("poll failed: ") + std::strerror(errno));
                return End(1);
            }
            if (fds[0].revents) return End(0);
            // The bus's timeouts (a call's answer that never came) fall due
            // without a byte on it, so it is processed after every wake-up.
            if (bus_ && !bus_->Process()) {
                if (source.OnTheBus()) return Lost();
                Say(bus_->Error() + ": inhibits are no longer seen");
                bus_ = nullptr;
                InhibitsChanged();
            }
            IdleSource::Changes changes;
            if (source.OnTheBus() || (sourceAt < busAt && fds[sourceAt].revents)) changes = source.Process();
            if (changes.lost) return Lost();
            const std::int64_t now = NowMs();
            if (changes.idle) Act(cycle_.Idle(now));
            if (changes.active) Act(cycle_.Active(now));
            if (saverAt < lockAt && saver_.Running() && fds[saverAt].revents) SaverEnded(now);
            if (lockAt < fds.size() && lock_.Running() && fds[lockAt].revents) LockEnded(now);
            Act(cycle_.TimePassed(NowMs()));
        }
    }

    void SetSource(IdleSource& source) { source_ = &source; }

private:
    void InhibitsChanged() {
        const bool inhibited =
            bus_ && ((gnomeInhibitors_.Inhibited()) || screenSaverInhibitors_.Inhibited());
        if (inhibited != inhibited_) {
            inhibited_ = inhibited;
            Act(cycle_.Inhibited(inhibited, NowMs()));
        }
    }

    void UserActivity() {
        if (source_) source_->ResetIdleTime();
        Act(cycle_.UserActivity(NowMs()));
    }

    void Act(const IdleActions& actions) {
        if (actions.startSaver) StartSaver();
        if (actions.runLockCommand) RunLockCommand();
        if (actions.stopSaver && saver_.Running()) {
            stopping_ = true;
            saver_.Terminate();
        }
    }

    void StartSaver() {
        std::string error;
        stopping_ = false;
        if (!saver_.Start(OwnProgram(), SaverCommandLine(options_), error)) {
            Say("can't start the saver: " + error + "; it is tried again at the next idle");
            Act(cycle_.SaverEnded(NowMs()));
            return;
        }
        if (bus_) screenSaverInhibitors_.SetActive(true);
        Act(cycle_.SaverStarted(NowMs()));
    }

    void SaverEnded(std::int64_t now) {
        bool succeeded = false;
        std::string how;
        if (!saver_.Reap(succeeded, how)) return;
        if (!succeeded && !stopping_)
            Say("the saver ended (" + how + "); it starts again after the next input and " +
                std::to_string(settings_.waitSeconds) + " s without input");
        stopping_ = false;
        if (bus_) screenSaverInhibitors_.SetActive(false);
        Act(cycle_.SaverEnded(now));
    }

    void RunLockCommand() {
        std::string error;
        if (!lock_.Start(lockWords_[0], lockWords_, error)) {
            LockFailed(error);
            Act(cycle_.LockCommandEnded(false, NowMs()));
            return;
        }
    }

    void LockEnded(std::int64_t now) {
        bool succeeded = false;
        std::string how;
        if (!lock_.Reap(succeeded, how)) return;
        if (!succeeded) LockFailed(how);
        Act(cycle_.LockCommandEnded(succeeded, now));
    }

    void LockFailed(const std::string& why) {
        Say("the lock command \"" + settings_.lockCommand + "\" failed (" + why +
            "): the screen is NOT locked, and the saver runs on");
    }

    int Lost() {
        Say("lost the display the idle time came from; the resident ends");
        return End(1);
    }

    int End(int status) {
        saver_.Stop(kSaverGraceMs);
        // A locker the lock command started stays: it is the lock.
        return status;
    }

    const Options& options_;
    IdleSettings settings_;
    std::vector<std::string> lockWords_;
    IdleCycle cycle_;
    platform::ChildProcess saver_;
    platform::ChildProcess lock_;
    bool stopping_ = false;  // the resident asked the saver to end
    IdleSource* source_ = nullptr;
    platform::SessionBus* bus_ = nullptr;
    platform::GnomeSessionInhibitors gnomeInhibitors_;
    platform::ScreenSaverInhibitors screenSaverInhibitors_;
    bool inhibited_ = false;
};

}  // namespace

int RunIdleResident(const Options& options) {
    std::ostringstream problems;
    const IdleSettings settings = LoadIdleSettings(options, problems);
    std::istringstream lines(problems.str());
    for (std::string line; std::getline(lines, line);) Say(line);
    const auto lockWords = SplitCommandWords(settings.lockCommand);
    if (!lockWords) {
        Say("the lock command \"" + settings.lockCommand + "\" has no program or an open quote");
        return 2;
    }

    const char* waylandDisplay = std::getenv("WAYLAND_DISPLAY");
    const char* x11Display = std::getenv("DISPLAY");
    // On a Wayland desktop the compositor alone sees all the input (XWayland's
    // idle time counts only what reaches X clients): --x11 is for the saver
    // it starts, not for where the idle time comes from.
    const bool wayland = Set(waylandDisplay);
    if (!wayland && !Set(x11Display)) {
        Say("no display to watch: neither WAYLAND_DISPLAY (Wayland) nor DISPLAY (X11) is set");
        return 1;
    }

    platform::SingleInstanceLock lock;
    const std::string lockName =
        platform::InstanceLockName(kResidentLockName, wayland ? nullptr : x11Display, wayland ? waylandDisplay : nullptr);
    if (lock.Acquire(lockName) == platform::SingleInstanceLock::Result::HeldElsewhere) {
        Say("an idle resident already runs on this display; this one ends");
        return 0;
    }

    // The session bus: GNOME's idle monitor where the compositor has no idle
    // protocol, and the inhibits of browsers and players everywhere.
    platform::SessionBus bus;
    const bool busOpened = bus.Open();

    const std::int64_t waitMs = settings.waitSeconds * 1000;
    IdleSource source;
    bool opened = wayland ? source.OpenWayland(waylandDisplay, waitMs) : source.OpenX11(x11Display, waitMs);
    if (!opened && source.NoProtocol() && bus.IsOpen() && platform::GnomeIdleMonitor::Present(bus))
        opened = source.OpenGnome(bus, waitMs);
    if (!opened) {
        if (source.NoProtocol())
            Say("no idle source on " + DesktopName() +
                ": the compositor offers neither ext-idle-notify-v1 nor org_kde_kwin_idle, and no GNOME idle "
                "monitor is on the session bus; start \"" + std::string(kProgramName) +
                " /s\" from the desktop's own idle tool instead");
        else
            Say(source.Error());
        return 1;
    }
    if (!busOpened)
        Say(bus.Error() + ": inhibits that browsers and video players ask of it are not seen");

    const int signalFd = TerminationSignalFd();
    if (signalFd < 0) {
        Say(std::string("can't watch for signals: ") + std::strerror(errno));
        return 1;
    }
    Resident resident(options, settings, *lockWords);
    resident.SetSource(source);
    if (bus.IsOpen()) resident.UseBus(bus);
    const int status = resident.Run(source, signalFd);
    close(signalFd);
    return status;
}

}  // namespace shell
