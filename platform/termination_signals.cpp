#include "platform/termination_signals.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

#include <FL/Fl.H>

#include "platform/exit_watchdog.h"

namespace platform {

namespace {

int wakePipe[2] = {-1, -1};
volatile std::sig_atomic_t requested = 0;  // the signal's number
void (*terminateHandler)(void*) = nullptr;
void* terminateData = nullptr;

volatile std::sig_atomic_t endAtOnce = 0;

void OnSignal(int sig) {
    if (endAtOnce) {
        // Blocked while this handler runs: the default action follows its return.
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    requested = sig;
    // Should the loop that reads the pipe be stuck, the process still ends.
    ExitWatchdogSignalArrived(sig);
    const char byte = 1;
    ssize_t ignored = write(wakePipe[1], &byte, 1);
    (void)ignored;
}

void OnWake(int fd, void*) {
    char buffer[16];
    while (read(fd, buffer, sizeof buffer) > 0) {
    }
    if (terminateHandler) terminateHandler(terminateData);
}

}  // namespace

void WatchTerminationSignals(void (*onTerminate)(void*), void* data) {
    terminateHandler = onTerminate;
    terminateData = data;
    if (wakePipe[0] < 0) {
        if (pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
        Fl::add_fd(wakePipe[0], FL_READ, OnWake);
        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
    }
}

void EndAtOnceOnTerminationSignals() { endAtOnce = 1; }

bool TerminationRequested() { return requested != 0; }

void EndProcessNow(int status) {
    std::fflush(nullptr);
    if (const int sig = requested) {
        // Ended by the signal's default action, as a host that sent it
        // expects: an exit of 0 would look to it like a saver that ended by
        // itself.
        std::signal(sig, SIG_DFL);
        std::raise(sig);
    }
    _exit(status);
}

}  // namespace platform
