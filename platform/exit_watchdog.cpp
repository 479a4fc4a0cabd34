#include "platform/exit_watchdog.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include "platform/program_name.h"

namespace platform {

namespace {

constexpr long long kNanosecondsPerMillisecond = 1'000'000;
constexpr long long kGraceNanoseconds = kExitGraceMilliseconds * kNanosecondsPerMillisecond;

// What arrives through the watchdog's pipe: an end request or a signal,
// one byte each, so a signal handler's write is one async-signal-safe call.
constexpr unsigned char kEndRequest = 0;  // else: a signal's number

int wakePipe[2] = {-1, -1};
std::atomic<bool> started{false};
std::atomic<unsigned long> beats{0};
std::atomic<int> requestedStatus{0};
int inputStatus = 0;
Display* inputDisplay = nullptr;  // the watchdog thread's alone once it runs

long long MonotonicNanoseconds() {
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// One line on stderr if it can take it at once: stderr itself may be the
// reader that stalled.
void SayAtOnce(const char* text) {
    pollfd out = {STDERR_FILENO, POLLOUT, 0};
    if (poll(&out, 1, 0) != 1 || !(out.revents & POLLOUT)) return;
    char line[256];
    const int n = std::snprintf(line, sizeof line, "%s: %s\n", kProgramName, text);
    if (n > 0) (void)!write(STDERR_FILENO, line, static_cast<std::size_t>(n) < sizeof line ? n : sizeof line - 1);
}

[[noreturn]] void EndNow(int signal, int status) {
    if (signal != 0) {
        // By the signal's default action, as the process would have ended;
        // the whole process goes, whatever its other threads wait in.
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        sigaction(signal, &fallback, nullptr);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, signal);
        pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
        kill(getpid(), signal);
        // Delivered to this thread or another: the default action ends all.
        for (;;) pause();
    }
    _exit(status);
}

// The raw input of the display, on a connection of our own: XInput 2.1's
// raw events reach every client that asks for them, grabs or not.
Display* OpenInputWatch(const char* name) {
    Display* display = XOpenDisplay(name);
    if (!display) return nullptr;
    int opcode = 0, event = 0, error = 0;
    int major = 2, minor = 1;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error) ||
        XIQueryVersion(display, &major, &minor) != Success || (major == 2 && minor < 1)) {
        XCloseDisplay(display);
        return nullptr;
    }
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XISetMask(bits, XI_RawButtonPress);
    XISetMask(bits, XI_RawMotion);
    XIEventMask mask;
    mask.deviceid = XIAllMasterDevices;
    mask.mask_len = sizeof bits;
    mask.mask = bits;
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    XFlush(display);
    return display;
}

// True when the display's queue held input.
bool TakeInput(Display* display) {
    bool input = false;
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == GenericEvent) input = true;
    }
    return input;
}

void* Watch(void*) {
    Display* const input = inputDisplay;
    long long endAt = 0;        // an end asked for: when the grace runs out
    int endSignal = 0;          // the signal it ends by, if one came
    long long inputAt = 0;      // input seen: when the loop must have gone round
    unsigned long beatsAtInput = 0;
    for (;;) {
        const long long now = MonotonicNanoseconds();
        if (endAt != 0 && now >= endAt) {
            SayAtOnce("the saver did not end within a second of being asked to; it ends now");
            EndNow(endSignal, requestedStatus.load());
        }
        if (inputAt != 0 && now >= inputAt) {
            if (beats.load() == beatsAtInput) {
                SayAtOnce("the saver did not answer the input within a second; it ends now");
                EndNow(0, inputStatus);
            }
            inputAt = 0;
        }
        long long wait = 250 * kNanosecondsPerMillisecond;
        if (endAt != 0 && endAt - now < wait) wait = endAt - now;
        if (inputAt != 0 && inputAt - now < wait) wait = inputAt - now;
        pollfd fds[2] = {{wakePipe[0], POLLIN, 0}, {input ? ConnectionNumber(input) : -1, POLLIN, 0}};
        const int timeoutMs = static_cast<int>((wait + kNanosecondsPerMillisecond - 1) / kNanosecondsPerMillisecond);
        if (poll(fds, 2, timeoutMs) < 0 && errno != EINTR) return nullptr;
        unsigned char bytes[16];
        ssize_t n;
        while ((n = read(wakePipe[0], bytes, sizeof bytes)) > 0) {
            for (ssize_t i = 0; i < n; ++i) {
                if (bytes[i] != kEndRequest && endSignal == 0) endSignal = bytes[i];
                if (endAt == 0) endAt = MonotonicNanoseconds() + kGraceNanoseconds;
            }
        }
        // Xlib may have read events into its queue while flushing: look
        // there too, not only at the socket.
        if (input && TakeInput(input) && inputAt == 0) {
            inputAt = MonotonicNanoseconds() + kGraceNanoseconds;
            beatsAtInput = beats.load();
        }
    }
}

}  // namespace

bool StartExitWatchdog(const ExitWatchdogOptions& options) {
    if (started.exchange(true)) return true;
    if (pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::fprintf(stderr, "%s: cannot start the exit watchdog: %s\n", kProgramName, std::strerror(errno));
        return false;
    }
    inputStatus = options.inputStatus;
    // Opened here, not on the watchdog's thread: Xlib's connections are
    // best opened one at a time.
    if (options.inputDisplay && !(inputDisplay = OpenInputWatch(options.inputDisplay))) {
        std::fprintf(stderr, "%s: input can't be watched without the X input extension 2.1; a stuck saver "
                     "ends on a signal only\n", kProgramName);
    }
    // The signals are for the frame thread to take; this one only waits.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    pthread_t thread;
    const int error = pthread_create(&thread, nullptr, Watch, nullptr);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (error != 0) {
        std::fprintf(stderr, "%s: cannot start the exit watchdog: %s\n", kProgramName, std::strerror(error));
        return false;
    }
    pthread_detach(thread);
    return true;
}

void ExitWatchdogBeat() { beats.fetch_add(1, std::memory_order_relaxed); }

void ExitWatchdogEndRequested(int status) {
    if (wakePipe[1] < 0) return;
    requestedStatus.store(status);
    const unsigned char byte = kEndRequest;
    (void)!write(wakePipe[1], &byte, 1);
}

void ExitWatchdogSignalArrived(int signal) {
    if (wakePipe[1] < 0) return;
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    (void)!write(wakePipe[1], &byte, 1);
    errno = saved;
}

}  // namespace platform
