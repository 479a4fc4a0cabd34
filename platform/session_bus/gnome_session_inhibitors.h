#pragma once

#include <functional>
#include <string>

#include "platform/session_bus/bus_name_watch.h"

struct sd_bus_slot;

namespace platform {

class SessionBus;

// Whether something holds GNOME's session idle (org.gnome.SessionManager's
// IsInhibited with the idle flag, 8): a video player, a browser playing a
// video, a presentation, and everything asked through the desktop portal.
// It is told of changes by the session manager's InhibitorAdded and
// InhibitorRemoved signals and its InhibitedActions property, then asks
// again; nothing is polled.
class GnomeSessionInhibitors {
public:
    GnomeSessionInhibitors() = default;
    ~GnomeSessionInhibitors();
    GnomeSessionInhibitors(const GnomeSessionInhibitors&) = delete;
    GnomeSessionInhibitors& operator=(const GnomeSessionInhibitors&) = delete;

    // Starts following the session manager and asks it once (blocking, a few
    // seconds at most). False when there is no GNOME session manager on the
    // bus; Error() says so. `changed` runs from SessionBus::Process with the
    // new value each time it changes.
    bool Start(SessionBus& bus, std::function<void(bool inhibited)> changed);
    void Stop();

    // Idle inhibited now. False when the session manager left the bus.
    bool Inhibited() const { return inhibited_; }
    const std::string& Error() const { return error_; }

private:
    void Ask();
    void Answered(bool inhibited);

    SessionBus* bus_ = nullptr;
    std::function<void(bool)> changed_;
    BusNameWatch managerName_;
    sd_bus_slot* addedMatch_ = nullptr;
    sd_bus_slot* removedMatch_ = nullptr;
    sd_bus_slot* propertiesMatch_ = nullptr;
    sd_bus_slot* pendingAsk_ = nullptr;
    bool askAgain_ = false;  // a change came while a question was out
    bool inhibited_ = false;
    std::string error_;

    friend struct GnomeSessionInhibitorsAccess;
};

}  // namespace platform
