#pragma once

#include <functional>
#include <string>

#include "platform/session_bus/asked_inhibitor.h"
#include "platform/session_bus/bus_name_watch.h"
#include "platform/session_bus/inhibit_cookies.h"

struct sd_bus_slot;

namespace platform {

class SessionBus;

// The inhibits browsers and video players ask of org.freedesktop.ScreenSaver.
//
// When nobody owns that name, this class owns it and serves the interface at
// /org/freedesktop/ScreenSaver and /ScreenSaver: Inhibit(application,
// reason) gives a cookie, UnInhibit(cookie) gives it back (only its own
// client may), a client that leaves the bus loses its cookies, GetActive
// says whether the saver shows, SimulateUserActivity counts as input. It
// never gives the name up to a later claimant.
//
// When another program owns it (the desktop's own screen saver or power
// manager), that program has the inhibits, and the name is left to it. The
// interface has no question for "inhibited?" (GetActive says whether that
// program's saver shows, not what holds it off), so this class asks the
// services that keep such inhibits where they are: KDE's PowerDevil
// (HasInhibition of "change screen settings", told by InhibitionsChanged)
// and the session's power manager (org.freedesktop.PowerManagement.Inhibit:
// HasInhibit, told by HasInhibitChanged). It takes the name itself if its
// owner leaves the bus.
class ScreenSaverInhibitors {
public:
    enum class Role {
        kStopped,
        kOwner,      // serves org.freedesktop.ScreenSaver itself
        kElsewhere,  // another program owns the name; asks the power managers
    };
    struct Handlers {
        std::function<void(bool inhibited)> inhibitedChanged;
        std::function<void()> userActivity;  // SimulateUserActivity was called
    };

    ScreenSaverInhibitors() = default;
    ~ScreenSaverInhibitors();
    ScreenSaverInhibitors(const ScreenSaverInhibitors&) = delete;
    ScreenSaverInhibitors& operator=(const ScreenSaverInhibitors&) = delete;

    // Takes the name or finds its owner (blocking, at most a few seconds).
    // False only when the bus fails us; Error() says how.
    bool Start(SessionBus& bus, Handlers handlers);
    void Stop();

    Role CurrentRole() const { return role_; }
    bool Inhibited() const;
    // Whether the saver shows now: GetActive's answer and the ActiveChanged
    // signal while this class owns the name.
    void SetActive(bool active);
    // The inhibits held here (empty unless this class owns the name).
    const InhibitCookies& Cookies() const { return cookies_; }
    const std::string& Error() const { return error_; }

private:
    bool TakeName(bool wait);
    void OwnerChanged(const std::string& owner);
    void SetRole(Role role);
    bool FollowElsewhere();
    void ClientLeft(const std::string& name);
    void UpdateInhibited();

    SessionBus* bus_ = nullptr;
    std::string uniqueName_;  // this connection's, to tell the name is ours
    Handlers handlers_;
    Role role_ = Role::kStopped;
    BusNameWatch serviceName_;
    AskedInhibitor askedElsewhere_[2];  // KDE's PowerDevil, the session's power manager
    InhibitCookies cookies_;
    sd_bus_slot* objects_[2] = {nullptr, nullptr};
    sd_bus_slot* clientsLeaving_ = nullptr;
    bool active_ = false;
    bool inhibited_ = false;  // as last told to the handler
    std::string error_;

    friend struct ScreenSaverInhibitorsAccess;
};

}  // namespace platform
