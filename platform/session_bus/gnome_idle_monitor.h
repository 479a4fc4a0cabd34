#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/session_bus/bus_name_watch.h"

struct sd_bus_slot;

namespace platform {

class SessionBus;

// GNOME's idle time, from Mutter's idle monitor on the session bus
// (org.gnome.Mutter.IdleMonitor, /org/gnome/Mutter/IdleMonitor/Core), which
// GNOME on Wayland offers instead of an idle protocol.
//
// It goes round one cycle for as long as it runs: waiting for the user to be
// idle `interval` long (an idle watch); then idle, waiting for the next input
// (a user-active watch); then waiting again. Each change runs a handler from
// SessionBus::Process. The saver started at idle may run as long as it likes:
// the cycle only moves on when the user is active again, and a saver that
// ends without input (it failed, or a lock ended it) is started again only
// after the next input and another full wait. When Mutter restarts, the
// watches are made anew and the cycle starts from waiting.
class GnomeIdleMonitor {
public:
    struct Handlers {
        std::function<void()> idle;    // the user has been idle the interval
        std::function<void()> active;  // input after idle
    };

    GnomeIdleMonitor() = default;
    ~GnomeIdleMonitor();
    GnomeIdleMonitor(const GnomeIdleMonitor&) = delete;
    GnomeIdleMonitor& operator=(const GnomeIdleMonitor&) = delete;

    // True when the idle monitor is on the bus (a blocking question of a few
    // seconds at most); no monitor means this desktop is not GNOME's.
    static bool Present(SessionBus& bus);

    // Starts the cycle with `intervalMs` (at least 1) of idle time, and
    // blocks until Mutter has the idle watch (a few seconds at most). False
    // when there is no idle monitor or it refused the watch; Error() says
    // which. The handlers must not destroy this object.
    bool Start(SessionBus& bus, std::uint64_t intervalMs, Handlers handlers);
    // Removes the watches (RemoveWatch) and stops following the monitor.
    void Stop();

    bool Idle() const { return idle_; }
    const std::string& Error() const { return error_; }

private:
    void OwnerChanged(const std::string& owner);
    bool AddWatchNow();
    void AddWatch(bool idleWatch);
    void RemoveWatch(std::uint32_t id);
    void WatchFired(std::uint32_t id);

    SessionBus* bus_ = nullptr;
    std::uint64_t intervalMs_ = 0;
    Handlers handlers_;
    BusNameWatch monitorName_;
    sd_bus_slot* firedMatch_ = nullptr;
    sd_bus_slot* pendingAdd_ = nullptr;  // the watch being added, whose id is not known yet
    bool pendingAddIsIdle_ = false;
    std::uint32_t idleWatch_ = 0;    // 0 while none is set
    std::uint32_t activeWatch_ = 0;
    bool idle_ = false;
    std::string error_;

    friend struct GnomeIdleMonitorAccess;
};

}  // namespace platform
