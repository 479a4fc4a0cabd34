/*
 * Runs a throwaway dbus-daemon, makes method calls without blocking, and drives the handlers of
 * several connections from one thread. PrivateBus forks the daemon and learns its address through
 * a pipe, and tests open their connections to that address. An AsyncCall completes while its bus
 * is being processed, so a caller pumps that bus, together with the service's bus if it lives in
 * the same process, until Done() is true.
 */
#include "tests/platform/session_bus/private_bus.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/session_bus/session_bus.h"

namespace session_bus_test {

bool PrivateBus::Start(std::string* error) {
    Stop();
    int out[2];
    // Both ends close on exec. The daemon keeps just the duplicate on descriptor 3, since dup2
    // does not copy the close-on-exec flag.
    if (pipe2(out, O_CLOEXEC) != 0) {
        *error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    // The daemon stays our child, so that it is reaped when it ends, and it
    // ends with the test even when the test is killed.
    pid_ = fork();
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(out[1], 3);
        execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nosyslog", "--print-address=3",
               static_cast<char*>(nullptr));
        // Reached when exec fails. Exiting closes the pipe, so the parent reads end of file and
        // reports the missing address.
        _exit(127);
    }
    // With this end left open, a daemon that died early would not show as end of file, and the
    // loop below would sit out its 5 seconds.
    close(out[1]);
    if (pid_ < 0) {
        close(out[0]);
        *error = std::string("fork: ") + std::strerror(errno);
        return false;
    }
    char line[512] = {};
    std::size_t got = 0;
    pollfd readable{out[0], POLLIN, 0};
    // The address may arrive in pieces. Reading ends at a newline, end of file, 5 seconds of
    // silence or 511 bytes.
    while (got + 1 < sizeof line && poll(&readable, 1, 5000) > 0) {
        const ssize_t n = read(out[0], line + got, sizeof line - 1 - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
        if (std::memchr(line, '\n', got)) break;
    }
    close(out[0]);
    address_.assign(line, got);
    while (!address_.empty() && (address_.back() == '\n' || address_.back() == '\r')) address_.pop_back();
    if (address_.empty()) {
        *error = "dbus-daemon did not start (scripts/install-deps.sh test installs it)";
        Stop();
        return false;
    }
    return true;
}

void PrivateBus::Stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
    address_.clear();
}

AsyncCall::AsyncCall(platform::SessionBus& bus, const char* destination, const char* path, const char* interface,
                     const char* member, const char* types, ...) {
    sd_bus_message* call = nullptr;
    int r = sd_bus_message_new_method_call(bus.Raw(), &call, destination, path, interface, member);
    if (r >= 0 && types) {
        va_list args;
        va_start(args, types);
        r = sd_bus_message_appendv(call, types, args);
        va_end(args);
    }
    if (r >= 0) r = sd_bus_call_async(bus.Raw(), &slot_, call, Answered, this, 0);
    // A call that could not be sent counts as done, so a pump waiting on Done() returns at once.
    sent_ = r >= 0;
    sd_bus_message_unref(call);
}

AsyncCall::~AsyncCall() {
    // Dropping the slot cancels a pending call, so Answered cannot run later with a destroyed
    // object.
    sd_bus_slot_unref(slot_);
    sd_bus_message_unref(reply_);
}

std::string AsyncCall::ErrorName() const {
    if (!reply_) return "no reply";
    const sd_bus_error* error = sd_bus_message_get_error(reply_);
    return error && error->name ? error->name : "";
}

int AsyncCall::Answered(sd_bus_message* reply, void* data, sd_bus_error*) {
    auto* call = static_cast<AsyncCall*>(data);
    call->reply_ = sd_bus_message_ref(reply);
    // The unref returns null, which leaves the destructor nothing to release twice.
    call->slot_ = sd_bus_slot_unref(call->slot_);
    return 0;
}

bool PumpUntil(std::initializer_list<platform::SessionBus*> buses, const std::function<bool()>& done,
               int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (done()) return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) return false;
        std::vector<pollfd> fds;
        // `done` may turn on what another thread or process does, with
        // nothing arriving here: look again every few milliseconds.
        int wait = static_cast<int>(std::min<long long>(left, 10));
        for (platform::SessionBus* bus : buses) {
            if (!bus->IsOpen()) continue;
            fds.push_back(pollfd{bus->Fd(), bus->Events(), 0});
            const int busWait = bus->PollTimeoutMs();
            // A negative value means the bus has no timeout of its own; it must not shorten the
            // wait.
            if (busWait >= 0 && busWait < wait) wait = busWait;
        }
        poll(fds.data(), fds.size(), wait);
        for (platform::SessionBus* bus : buses)
            if (bus->IsOpen()) bus->Process();
    }
}

void PumpFor(std::initializer_list<platform::SessionBus*> buses, int ms) {
    PumpUntil(buses, [] { return false; }, ms);
}

}  // namespace session_bus_test
