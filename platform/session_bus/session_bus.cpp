#include "platform/session_bus/session_bus.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <systemd/sd-bus.h>

#include "platform/session_bus/bus_call.h"

namespace platform {

SessionBus::~SessionBus() { Close(); }

bool SessionBus::Open() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // sd_bus_open_user would fall back to $XDG_RUNTIME_DIR/bus; the session
    // this program belongs to is the one its environment names, so without
    // an address there is none.
    if (!address || !address[0]) {
        Close();
        error_ = "no session bus (DBUS_SESSION_BUS_ADDRESS is not set)";
        return false;
    }
    return OpenAddress(address);
}

bool SessionBus::OpenAddress(const std::string& address) {
    Close();
    sd_bus* bus = nullptr;
    int r = sd_bus_new(&bus);
    if (r < 0) {
        error_ = std::string("session bus: ") + std::strerror(-r);
        return false;
    }
    return Start(bus, address);
}

bool SessionBus::Start(sd_bus* bus, const std::string& address) {
    int r = sd_bus_set_address(bus, address.c_str());
    if (r >= 0) r = sd_bus_set_bus_client(bus, 1);
    if (r >= 0) r = sd_bus_set_description(bus, "kxorb-saver");
    // Replies that never come end as errors in seconds, not sd-bus's 25 s.
    if (r >= 0) r = sd_bus_set_method_call_timeout(bus, kBusCallTimeoutUsec * 2);
    if (r >= 0) r = sd_bus_start(bus);
    // The bus's Hello reply: without it the connection is no use, and a
    // socket that accepts but never answers must not pass for a bus.
    const char* unique = nullptr;
    if (r >= 0) r = sd_bus_get_unique_name(bus, &unique);
    if (r < 0) {
        error_ = "session bus: cannot connect to " + address + ": " + std::strerror(-r);
        sd_bus_flush_close_unref(bus);
        return false;
    }
    bus_ = bus;
    error_.clear();
    return true;
}

void SessionBus::Close() {
    if (!bus_) return;
    // Queued replies and RemoveWatch calls still go out before it closes.
    bus_ = sd_bus_flush_close_unref(bus_);
}

int SessionBus::Fd() const { return bus_ ? sd_bus_get_fd(bus_) : -1; }

short SessionBus::Events() const {
    if (!bus_) return 0;
    const int events = sd_bus_get_events(bus_);
    return events < 0 ? 0 : static_cast<short>(events);
}

int SessionBus::PollTimeoutMs() const {
    if (!bus_) return -1;
    std::uint64_t until = 0;  // CLOCK_MONOTONIC, microseconds
    if (sd_bus_get_timeout(bus_, &until) < 0 || until == UINT64_MAX) return -1;
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::uint64_t nowUsec =
        static_cast<std::uint64_t>(now.tv_sec) * 1000000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000u;
    if (until <= nowUsec) return 0;
    const std::uint64_t ms = (until - nowUsec + 999) / 1000;
    return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

bool SessionBus::Process() {
    if (!bus_) return false;
    for (;;) {
        const int r = sd_bus_process(bus_, nullptr);
        if (r < 0) {
            error_ = r == -ECONNRESET || r == -ENOTCONN ? "the session bus went away"
                                                       : std::string("session bus: ") + std::strerror(-r);
            Close();
            return false;
        }
        if (r == 0) break;
    }
    if (sd_bus_is_open(bus_) <= 0) {
        error_ = "the session bus went away";
        Close();
        return false;
    }
    return true;
}

std::string SessionBus::UniqueName() const {
    const char* unique = nullptr;
    if (!bus_ || sd_bus_get_unique_name(bus_, &unique) < 0 || !unique) return {};
    return unique;
}

}  // namespace platform
