// Holds an org.freedesktop.ScreenSaver inhibit for as long as it runs, as a
// video player does, for the tests of the idle resident.
//
//   hold_screen_saver_inhibit [--path PATH] [--seconds N] [--release]
//
// It waits up to 5 s for somebody to own org.freedesktop.ScreenSaver (a
// resident started just before may not have taken it yet). Once the
// inhibit is held it prints "inhibited COOKIE" on stdout. It ends
// on SIGTERM, SIGINT or SIGHUP, after N seconds, or when the bus goes, and
// leaves without UnInhibit (the bus tells the service it left) unless
// --release is given. The bus is DBUS_SESSION_BUS_ADDRESS's.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/signalfd.h>
#include <unistd.h>

#include "platform/session_bus/bus_call.h"
#include "platform/session_bus/bus_name_watch.h"
#include "platform/session_bus/session_bus.h"

namespace {

constexpr const char* kService = "org.freedesktop.ScreenSaver";

int Fail(const std::string& line) {
    std::fprintf(stderr, "hold_screen_saver_inhibit: %s\n", line.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string path = "/org/freedesktop/ScreenSaver";
    long seconds = -1;
    bool release = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--path" && i + 1 < argc) {
            path = argv[++i];
        } else if (arg == "--seconds" && i + 1 < argc) {
            char* end = nullptr;
            seconds = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || seconds < 0) return Fail("--seconds wants a whole number of seconds");
        } else if (arg == "--release") {
            release = true;
        } else {
            return Fail("usage: hold_screen_saver_inhibit [--path PATH] [--seconds N] [--release]");
        }
    }

    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGTERM);
    sigaddset(&endSignals, SIGINT);
    sigaddset(&endSignals, SIGHUP);
    sigprocmask(SIG_BLOCK, &endSignals, nullptr);
    const int signals = signalfd(-1, &endSignals, SFD_CLOEXEC);
    if (signals < 0) return Fail(std::string("signalfd: ") + std::strerror(errno));

    platform::SessionBus bus;
    if (!bus.Open()) return Fail(bus.Error());
    platform::BusNameWatch service;
    if (!service.Start(bus, kService, nullptr)) return Fail(service.Error());
    const auto waitUntil = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!service.Owned() && std::chrono::steady_clock::now() < waitUntil) {
        pollfd fd{bus.Fd(), bus.Events(), 0};
        poll(&fd, 1, 100);
        if (!bus.Process()) return Fail(bus.Error());
    }
    if (!service.Owned()) return Fail("nobody owns org.freedesktop.ScreenSaver on the session bus");

    sd_bus_message* reply = nullptr;
    std::string error;
    std::uint32_t cookie = 0;
    const int r = platform::CallMethodWithTimeout(bus.Raw(), kService, path.c_str(), kService, "Inhibit",
                                                  platform::kBusCallTimeoutUsec, &reply, &error, "ss",
                                                  "hold_screen_saver_inhibit", "a test holds the saver off");
    const bool held = r >= 0 && sd_bus_message_read(reply, "u", &cookie) >= 0;
    sd_bus_message_unref(reply);
    if (!held) return Fail("Inhibit on " + path + " failed: " + error);
    std::printf("inhibited %u\n", static_cast<unsigned>(cookie));
    std::fflush(stdout);

    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds < 0 ? 0 : seconds);
    for (;;) {
        int wait = bus.PollTimeoutMs();
        if (seconds >= 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
            if (left <= 0) break;
            if (wait < 0 || wait > left) wait = static_cast<int>(left);
        }
        pollfd fds[2] = {{bus.Fd(), bus.Events(), 0}, {signals, POLLIN, 0}};
        poll(fds, 2, wait);
        if (fds[1].revents & POLLIN) break;
        if (!bus.Process()) return Fail(bus.Error());
    }
    if (release) {
        const int released =
            platform::CallMethodWithTimeout(bus.Raw(), kService, path.c_str(), kService, "UnInhibit",
                                            platform::kBusCallTimeoutUsec, nullptr, &error, "u", cookie);
        if (released < 0) return Fail("UnInhibit failed: " + error);
    }
    return 0;
}
