#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "tests/platform/session_bus/fake_service_thread.h"

struct sd_bus_slot;

namespace session_bus_test {

// Mutter's idle monitor as it behaves: an idle watch fires each time the
// idle time reaches its interval and stays; a user-active watch fires at the
// next input and is gone; WatchFired goes to the watch's owner alone.
class FakeIdleMonitor {
public:
    ~FakeIdleMonitor() { Stop(); }
    bool Start(const std::string& address);
    void Stop();

    // The user has been idle `idleMs`: the idle watches it reaches fire.
    void BecomeIdle(std::uint64_t idleMs);
    // Input: the user-active watches fire, and a new idle spell begins.
    void Input();
    int IdleWatches();
    int ActiveWatches();
    std::string UniqueName();

    struct Watch {
        std::string owner;
        std::uint64_t intervalMs = 0;  // 0: a user-active watch
        bool firedThisSpell = false;
    };
    std::map<std::uint32_t, Watch> watches;  // on the service's thread only
    std::uint32_t lastId = 0;

private:
    FakeServiceThread thread_;
    sd_bus_slot* object_ = nullptr;
};

// gnome-session's inhibitors: IsInhibited(flags) over the inhibitors held,
// InhibitorAdded and InhibitorRemoved as they come and go.
class FakeSessionManager {
public:
    ~FakeSessionManager() { Stop(); }
    bool Start(const std::string& address);
    void Stop();

    // An inhibitor with GsmInhibitorFlag `flags` (8: idle); its id.
    std::uint32_t Add(std::uint32_t flags);
    void Remove(std::uint32_t id);
    // Changes the flags inhibited without an inhibitor signal, announcing
    // only the InhibitedActions property.
    void SetQuietly(std::uint32_t id, std::uint32_t flags);

    std::map<std::uint32_t, std::uint32_t> inhibitors;  // id → flags, on the service's thread only
    std::uint32_t lastId = 0;

private:
    FakeServiceThread thread_;
    sd_bus_slot* object_ = nullptr;
};

// A desktop's power manager: org.freedesktop.PowerManagement.Inhibit's
// HasInhibit and its HasInhibitChanged signal.
class FakePowerManager {
public:
    ~FakePowerManager() { Stop(); }
    bool Start(const std::string& address);
    void Stop();
    void Set(bool inhibited);

    bool inhibited = false;  // on the service's thread only

private:
    FakeServiceThread thread_;
    sd_bus_slot* object_ = nullptr;
};

// KDE's PowerDevil policy agent: HasInhibition(policies) over the
// inhibitions held (4: change screen settings), InhibitionsChanged as they
// come and go.
class FakeKdePolicyAgent {
public:
    ~FakeKdePolicyAgent() { Stop(); }
    bool Start(const std::string& address);
    void Stop();
    void Hold(std::uint32_t policies);  // 0: none

    std::uint32_t held = 0;  // on the service's thread only

private:
    FakeServiceThread thread_;
    sd_bus_slot* object_ = nullptr;
};

}  // namespace session_bus_test
