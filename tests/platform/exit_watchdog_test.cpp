#include "platform/exit_watchdog.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// A child's end: how it ended and when, counted from `since`.
struct Ending {
    bool exited = false;
    int status = -1;  // exit status, or the signal that ended it
    double seconds = 0;
};

Ending WaitFor(pid_t child, Clock::time_point since, double limitSeconds = 5) {
    Ending ending;
    int raw = 0;
    for (;;) {
        const pid_t done = waitpid(child, &raw, WNOHANG);
        ending.seconds = std::chrono::duration<double>(Clock::now() - since).count();
        if (done == child) break;
        if (ending.seconds > limitSeconds) {
            kill(child, SIGKILL);
            waitpid(child, &raw, 0);
            ending.status = -1;
            return ending;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ending.exited = WIFEXITED(raw);
    ending.status = ending.exited ? WEXITSTATUS(raw) : (WIFSIGNALED(raw) ? WTERMSIG(raw) : -1);
    return ending;
}

// The frame thread as a hung share leaves it: blocked in a call that no
// signal ends (a read of a pipe whose writer never writes, with the signals
// that would interrupt it taken by a handler that only notes them).
[[noreturn]] void StuckForEver() {
    int fds[2];
    if (pipe(fds) != 0) _exit(90);
    char byte;
    for (;;) (void)!read(fds[0], &byte, 1);
}

void NoteSignal(int signal) { ExitWatchdogSignalArrived(signal); }

void HandleTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);  // as the saver's own: no SA_RESTART
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
}

// The children run the test's own program afresh (a thread checker can't
// follow threads started after a fork): KXORB_WATCHDOG_CHILD names what the
// child does, before any test runs.
//   end:S        asks for the end with status S, then is stuck
//   signal       takes the termination signals as the saver does, then is stuck
//   finish       asks for the end, then ends by itself with 5 at 300 ms
//   input:stuck  watches $DISPLAY's input (status 7), then is stuck
//   input:beats  the same, its loop going round for 3 s, then ends with 4
// A child says it is ready by closing its standard output.
[[noreturn]] void RunChild(const std::string& mode) {
    ExitWatchdogOptions options;
    if (mode.rfind("input:", 0) == 0) {
        options.inputDisplay = std::getenv("DISPLAY");
        options.inputStatus = 7;
    }
    if (mode == "signal") HandleTerminationSignals();
    if (!StartExitWatchdog(options)) _exit(91);
    if (mode.rfind("end:", 0) == 0) ExitWatchdogEndRequested(std::atoi(mode.c_str() + 4));
    if (mode == "finish") ExitWatchdogEndRequested(0);
    close(STDOUT_FILENO);
    if (mode == "finish") {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        _exit(5);
    }
    if (mode == "input:beats") {
        for (int i = 0; i < 300; ++i) {
            ExitWatchdogBeat();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        _exit(4);
    }
    StuckForEver();
}

const bool kIsChild = [] {
    if (const char* mode = std::getenv("KXORB_WATCHDOG_CHILD")) RunChild(mode);
    return false;
}();

// Starts a child in `mode` and waits until it is ready.
pid_t StartChild(const std::string& mode) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        dup2(ready[1], STDOUT_FILENO);
        close(ready[0]);
        close(ready[1]);
        setenv("KXORB_WATCHDOG_CHILD", mode.c_str(), 1);
        // The thread checker otherwise waits a second in every exit.
        setenv("TSAN_OPTIONS", "atexit_sleep_ms=0", 0);
        execl("/proc/self/exe", "exit_watchdog_child", static_cast<char*>(nullptr));
        _exit(92);
    }
    close(ready[1]);
    char byte;
    while (read(ready[0], &byte, 1) > 0) {
    }
    close(ready[0]);
    return child;
}

constexpr double kGrace = kExitGraceMilliseconds / 1000.0;
// A loaded machine's scheduling, beside the grace.
constexpr double kSlack = 0.6;

TEST(ExitWatchdog, AnEndTheFrameThreadCantFinishComesWithinTheGraceWithItsStatus) {
    struct Case {
        const char* what;
        int status;
    };
    for (const Case& c : {Case{"input ends it", 0}, Case{"a failed frame ends it", 1}, Case{"status 3", 3}}) {
        SCOPED_TRACE(c.what);
        const Clock::time_point start = Clock::now();
        const pid_t child = StartChild("end:" + std::to_string(c.status));
        ASSERT_GT(child, 0);
        const Ending ending = WaitFor(child, start);
        EXPECT_TRUE(ending.exited);
        EXPECT_EQ(ending.status, c.status);
        EXPECT_GE(ending.seconds, kGrace - 0.05);
        EXPECT_LT(ending.seconds, kGrace + kSlack);
    }
}

TEST(ExitWatchdog, ASignalTheFrameThreadCantAnswerEndsTheProcessByThatSignal) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        const pid_t child = StartChild("signal");
        ASSERT_GT(child, 0);
        const Clock::time_point sent = Clock::now();
        kill(child, sig);
        const Ending ending = WaitFor(child, sent);
        EXPECT_FALSE(ending.exited);
        EXPECT_EQ(ending.status, sig);
        EXPECT_LT(ending.seconds, kGrace + kSlack);
    }
}

// A program that ends by itself within the grace ends as it chose.
TEST(ExitWatchdog, AnEndThatCompletesInTimeIsLeftAlone) {
    const Clock::time_point start = Clock::now();
    const pid_t child = StartChild("finish");
    ASSERT_GT(child, 0);
    const Ending ending = WaitFor(child, start);
    EXPECT_TRUE(ending.exited);
    EXPECT_EQ(ending.status, 5);
}

// Input on the display: a frame thread that answers (its loop goes round)
// decides itself; one that doesn't is ended within the grace, with the
// input's status. Needs an X server with xdotool, as under tests/support/xvfb.sh.
TEST(ExitWatchdog, InputEndsAStuckLoopAndOnlyAStuckOne) {
    if (!std::getenv("DISPLAY") || std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "no X display";
    for (const bool stuck : {true, false}) {
        SCOPED_TRACE(stuck ? "a stuck loop" : "a loop that goes round");
        const pid_t child = StartChild(stuck ? "input:stuck" : "input:beats");
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const Clock::time_point sent = Clock::now();
        ASSERT_EQ(std::system("xdotool key a"), 0);
        const Ending ending = WaitFor(child, sent);
        EXPECT_TRUE(ending.exited);
        if (stuck) {
            EXPECT_EQ(ending.status, 7);
            EXPECT_LT(ending.seconds, kGrace + kSlack);
        } else {
            EXPECT_EQ(ending.status, 4) << "a loop that answers was ended";
        }
    }
}

}  // namespace
}  // namespace platform
