#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/session_bus/bus_name_watch.h"

struct sd_bus_slot;

namespace platform {

class SessionBus;

// Where a desktop service answers "is something holding the screen on?":
// its name and object, a method that answers with a boolean (given `flags`
// as its one argument when `withFlags`), and a signal it sends when the
// answer may have changed.
struct InhibitQuestion {
    const char* name;
    const char* path;
    const char* interface;
    const char* method;
    bool withFlags;
    std::uint32_t flags;
    const char* changedSignal;
};

// The session's power manager, as org.freedesktop.PowerManagement.Inhibit
// offers it (Xfce's power manager, PowerDevil): HasInhibit, HasInhibitChanged.
extern const InhibitQuestion kPowerManagementQuestion;
// KDE's PowerDevil, which holds what org.freedesktop.ScreenSaver's Inhibit
// asks of KDE as a "change screen settings" inhibition (4):
// HasInhibition(4), InhibitionsChanged.
extern const InhibitQuestion kKdePolicyAgentQuestion;

// An inhibit another program holds, asked of it when it says something
// changed, never polled. While the service is not on the bus nothing is held.
class AskedInhibitor {
public:
    AskedInhibitor() = default;
    ~AskedInhibitor();
    AskedInhibitor(const AskedInhibitor&) = delete;
    AskedInhibitor& operator=(const AskedInhibitor&) = delete;

    // Starts following the service and asks it now if it is there
    // (blocking, a few seconds at most). False only when the bus fails us.
    // `changed` runs from SessionBus::Process when the answer changes.
    bool Start(SessionBus& bus, const InhibitQuestion& question, std::function<void(bool inhibited)> changed);
    void Stop();

    bool Inhibited() const { return inhibited_; }
    const std::string& Error() const { return error_; }

private:
    void Ask();
    void Answered(bool inhibited);

    SessionBus* bus_ = nullptr;
    InhibitQuestion question_ {};
    std::function<void(bool)> changed_;
    BusNameWatch serviceName_;
    sd_bus_slot* changedMatch_ = nullptr;
    sd_bus_slot* pendingAsk_ = nullptr;
    bool askAgain_ = false;  // a change came while a question was out
    bool inhibited_ = false;
    std::string error_;

    friend struct AskedInhibitorAccess;
};

}  // namespace platform
