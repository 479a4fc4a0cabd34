// kxorb-saver: the screen saver and its configuration dialog in one program.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include "dialog/open_settings_dialog.h"
#include "platform/application.h"
#include "platform/display_check.h"
#include "platform/exit_watchdog.h"
#include "platform/host_window.h"
#include "platform/message_box.h"
#include "platform/saver_running_flag.h"
#include "platform/session_bus.h"
#include "platform/single_instance_lock.h"
#include "platform/termination_signals.h"
#include "shell/command_line.h"
#include "shell/display_host.h"
#include "shell/headless_runs.h"
#include "shell/host_table.h"
#include "shell/idle_resident.h"
#include "shell/record_run.h"
#include "platform/program_name.h"
#include "shell/run_settings.h"
#include "shell/saver_window.h"
#include "shell/wayland_saver.h"

namespace {

using platform::kProgramName;
using platform::kSaverTitle;

constexpr const char* kLockName = "Screen_Saver_KD";

void CloseMainForm(void*) {
    if (platform::TForm* main = platform::Application.MainForm()) main->Close();
    platform::Application.Terminate();
}

int RunWindowed(const shell::Options& options) {
    const bool hosted = options.action == shell::Action::Saver && shell::HostOf(options.host).inHostWindow;
    unsigned long hostWindow = 0;
    std::string hostError;
    // The size that is drawn at a frame rate, for the GL driver to be loaded
    // for it: the saver's, or the dialog's preview band above its controls.
    auto drawingSize = [&](platform::DrawingSize screen) {
        if (options.action != shell::Action::Saver) return platform::DrawingSize{562, 186};
        if (options.host == shell::SaverHost::Window) return shell::kTryOutWindowSize;
        if (!hosted) return screen;
        platform::DrawingSize host;
        hostWindow = platform::ResolveHostWindow(
            options.host == shell::SaverHost::WindowId ? options.windowId : 0, hostError, &host);
        return hostWindow ? host : platform::DrawingSize{};
    };
    // The saver draws through EGL, the dialog's preview through FLTK's GLX
    // window.
    const platform::DisplayCheck display = platform::CheckDisplayForGl(
        options.action == shell::Action::Saver ? platform::GlApi::kEgl : platform::GlApi::kGlx, drawingSize);
    // The dialog works without OpenGL, its preview left black; the saver
    // doesn't.
    const bool dialogWithoutGl = options.action == shell::Action::Configure && display.opened;
    if (!display.problem.empty() && !dialogWithoutGl) {
        std::fprintf(stderr, "%s: %s\n", kProgramName, display.problem.c_str());
        return 1;
    }
    if (hosted && !hostWindow) {
        std::fprintf(stderr, "%s: %s\n", kProgramName, hostError.c_str());
        return 1;
    }
    // A host's window lies under the host's own windows, where no box would
    // be seen: a saver drawn there reports in one line on stderr instead,
    // which the host keeps.
    if (hostWindow) platform::UseConsoleMessages(true);
    platform::WatchTerminationSignals(CloseMainForm, nullptr);
    // A saver whose frame is stuck still ends on a signal, and full screen
    // on input too, as the grabs leave it the only way out.
    if (options.action == shell::Action::Saver) {
        platform::ExitWatchdogOptions watchdog;
        if (options.host == shell::SaverHost::FullScreen) watchdog.inputDisplay = std::getenv("DISPLAY");
        platform::StartExitWatchdog(watchdog);
    }
    // A host ends its copies by signal and waits for them to be gone.
    if (hostWindow && options.traceFile.empty()) platform::EndAtOnceOnTerminationSignals();
    int status = 0;
    shell::SaverForm* saver = nullptr;
    try {
        platform::Application.Initialize();
        if (options.action == shell::Action::Saver) {
            platform::SetScreenSaverRunning(true);
            platform::Application.SetTitle(kSaverTitle);
            // The settings file and this run's overrides, once; the saver
            // never writes them back.
            const config::Settings settings = shell::LoadRunSettings(options);
            saver = platform::Application.CreateForm<shell::SaverForm>();
            saver->Configure(options, settings, hostWindow, display.drawing);
        } else {
            dialog::CreateSettingsDialog(display.problem);
            // The saver's form is made and never shown.
            saver = platform::Application.CreateForm<shell::SaverForm>();
        }
        platform::Application.Run();
        status = saver->ExitStatus();
        // The saver has put the screen back: leave at once, as a host wants
        // (it may be waiting to show its lock), without taking down what
        // the system frees anyway.
        if (options.action == shell::Action::Saver) platform::EndProcessNow(status);
    } catch (const platform::Exception& error) {
        // The saver window would cover the box: take it off the screen first.
        if (saver && saver->Window()->shown()) saver->Window()->hide();
        platform::Application.ShowException(error);
    }
    platform::Application.DestroyForms();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // A reader that goes away (stderr or a trace piped into a pager that
    // quits) makes writes fail with EPIPE, which the writers report, instead
    // of a signal that ends the program without a word.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const shell::ParseResult parsed = shell::ParseCommandLine(arguments);
    if (!parsed.ok) {
        std::fprintf(stderr, "%s: %s\n%s", kProgramName, parsed.error.c_str(), shell::UsageText());
        return 2;
    }
    const shell::Options& options = parsed.options;
    switch (options.action) {
        case shell::Action::Help: std::fputs(shell::UsageText(), stdout); return 0;
        case shell::Action::Version: std::printf("%s %s\n", kProgramName, KXORB_VERSION); return 0;
        case shell::Action::Trace: return shell::RunTrace(options);
        case shell::Action::Record: return shell::RunRecord(options);
        case shell::Action::Idle: return shell::RunIdleResident(options);
        default: break;
    }
    // The saver's sound must not leave a session bus behind it.
    if (options.action == shell::Action::Saver) platform::NoSessionBusToBeStarted();

    // One copy at a time in the modes that open the program's own window,
    // as the host's row says (a host's window takes no lock).
    const shell::HostChoice display =
        shell::ChooseDisplayHost(options, std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"));
    platform::SingleInstanceLock lock;
    const bool takesLock = options.action != shell::Action::Saver || shell::HostOf(options.host).takesLock;
    const std::string lockName = platform::InstanceLockName(kLockName, std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
    if (takesLock && lock.Acquire(lockName) == platform::SingleInstanceLock::Result::HeldElsewhere) {
        std::fprintf(stderr, "%s: another copy is already running on this display; this one ends\n", kProgramName);
        return 0;
    }

    if (options.action == shell::Action::EndAtOnce) return 0;
    if (!display.problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", kProgramName, display.problem.c_str());
        return 1;
    }
    if (display.host == shell::DisplayHost::kWayland) return shell::RunWaylandSaver(options, std::getenv("WAYLAND_DISPLAY"));
    return RunWindowed(options);
}
