/*
 * Plays four desktop services on a test's bus: a GNOME idle monitor, a GNOME session manager, a
 * freedesktop power manager and a KDE policy agent. Each Start puts a vtable object and a
 * well-known name on the connection of the fake's own FakeServiceThread, and sd-bus then calls the
 * static handlers there with the fake as `data`. The test's calls change the same state through
 * thread_.Run, so handlers and test steps take turns on one thread and the state needs no lock.
 * Changes made by the test go out as signals, while clients read the state back through method
 * calls or a property.
 */
#include "tests/platform/session_bus/fake_desktop_services.h"

#include <systemd/sd-bus.h>

namespace session_bus_test {
namespace {

constexpr const char* kMonitorPath = "/org/gnome/Mutter/IdleMonitor/Core";
constexpr const char* kMonitorInterface = "org.gnome.Mutter.IdleMonitor";
constexpr const char* kManagerPath = "/org/gnome/SessionManager";
constexpr const char* kManagerInterface = "org.gnome.SessionManager";
constexpr const char* kPowerPath = "/org/freedesktop/PowerManagement/Inhibit";
constexpr const char* kPowerInterface = "org.freedesktop.PowerManagement.Inhibit";

// Registers the object before asking for the name, so a client that sees the name appear already
// finds the object behind it. `data` is handed to the vtable's handlers, which cast it back to
// their fake, so each vtable must be served with its own type of fake. A failure of either call
// gives false, which makes Start fail.
bool Serve(platform::SessionBus& bus, sd_bus_slot** object, const char* path, const char* interface,
           const sd_bus_vtable* vtable, void* data, const char* name) {
    return sd_bus_add_object_vtable(bus.Raw(), object, path, interface, vtable, data) >= 0 &&
           sd_bus_request_name(bus.Raw(), name, 0) >= 0;
}

// Sends to `owner` alone by setting a destination; without one the signal would be a broadcast to
// whoever matches it. A step that fails ends the chain and nothing is sent. The unref drops our
// reference in both cases and accepts null.
void SendWatchFired(sd_bus* bus, const std::string& owner, std::uint32_t id) {
    sd_bus_message* signal = nullptr;
    if (sd_bus_message_new_signal(bus, &signal, kMonitorPath, kMonitorInterface, "WatchFired") >= 0 &&
        sd_bus_message_set_destination(signal, owner.c_str()) >= 0 &&
        sd_bus_message_append(signal, "u", id) >= 0)
        sd_bus_send(bus, signal, nullptr);
    sd_bus_message_unref(signal);
}

// Keeps the caller's unique bus name, which is where WatchFired goes later. Ids start at 1 and go
// on counting after a Stop, so a restarted fake doesn't hand out an old id again.
std::uint32_t AddMonitorWatch(sd_bus_message* call, void* data, std::uint64_t intervalMs) {
    auto* fake = static_cast<FakeIdleMonitor*>(data);
    const std::uint32_t id = ++fake->lastId;
    fake->watches[id] = FakeIdleMonitor::Watch{sd_bus_message_get_sender(call), intervalMs, false};
    return id;
}

// A negative return makes sd-bus answer the caller with an error. An interval of 0 would be stored
// as a user-active watch, since 0 is the mark for those.
int AddIdleWatch(sd_bus_message* call, void* data, sd_bus_error*) {
    std::uint64_t interval = 0;
    const int r = sd_bus_message_read(call, "t", &interval);
    if (r < 0) return r;
    return sd_bus_reply_method_return(call, "u", AddMonitorWatch(call, data, interval));
}

int AddUserActiveWatch(sd_bus_message* call, void* data, sd_bus_error*) {
    return sd_bus_reply_method_return(call, "u", AddMonitorWatch(call, data, 0));
}

// An id that is not held, such as that of a user-active watch that has already fired, gets the
// same empty reply as one that is.
int RemoveWatch(sd_bus_message* call, void* data, sd_bus_error*) {
    std::uint32_t id = 0;
    const int r = sd_bus_message_read(call, "u", &id);
    if (r < 0) return r;
    static_cast<FakeIdleMonitor*>(data)->watches.erase(id);
    return sd_bus_reply_method_return(call, nullptr);
}

const sd_bus_vtable kMonitorVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("AddIdleWatch", "t", "u", AddIdleWatch, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("AddUserActiveWatch", "", "u", AddUserActiveWatch, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("RemoveWatch", "u", "", RemoveWatch, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_SIGNAL("WatchFired", "u", 0),
    SD_BUS_VTABLE_END,
};

// One shared bit is enough: with an inhibitor of flags 12 held, asking for 8 gives true and asking
// for 3 gives false. Asking for 0 is false whatever is held.
int IsInhibited(sd_bus_message* call, void* data, sd_bus_error*) {
    std::uint32_t flags = 0;
    const int r = sd_bus_message_read(call, "u", &flags);
    if (r < 0) return r;
    bool inhibited = false;
    for (const auto& held : static_cast<FakeSessionManager*>(data)->inhibitors)
        if (held.second & flags) inhibited = true;
    // sd-bus reads a "b" argument as an int, not as a C++ bool.
    return sd_bus_reply_method_return(call, "b", static_cast<int>(inhibited));
}

// Works the property out afresh at each read as the union of the flags held: inhibitors with 4 and
// 8 give 12, none gives 0.
int GetInhibitedActions(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* data,
                        sd_bus_error*) {
    std::uint32_t flags = 0;
    for (const auto& held : static_cast<FakeSessionManager*>(data)->inhibitors) flags |= held.second;
    return sd_bus_message_append(reply, "u", flags);
}

// The change flag on InhibitedActions is what lets SetQuietly announce it with its new value;
// sd-bus refuses to announce a property without such a flag.
const sd_bus_vtable kManagerVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("IsInhibited", "u", "b", IsInhibited, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_PROPERTY("InhibitedActions", "u", GetInhibitedActions, 0, SD_BUS_VTABLE_PROPERTY_EMITS_CHANGE),
    SD_BUS_SIGNAL("InhibitorAdded", "o", 0),
    SD_BUS_SIGNAL("InhibitorRemoved", "o", 0),
    SD_BUS_VTABLE_END,
};

std::string InhibitorPath(std::uint32_t id) { return "/org/gnome/SessionManager/Inhibitor" + std::to_string(id); }

int HasInhibit(sd_bus_message* call, void* data, sd_bus_error*) {
    return sd_bus_reply_method_return(call, "b", static_cast<int>(static_cast<FakePowerManager*>(data)->inhibited));
}

const sd_bus_vtable kPowerVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("HasInhibit", "", "b", HasInhibit, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_SIGNAL("HasInhibitChanged", "b", 0),
    SD_BUS_VTABLE_END,
};

constexpr const char* kAgentPath = "/org/kde/Solid/PowerManagement/PolicyAgent";
constexpr const char* kAgentInterface = "org.kde.Solid.PowerManagement.PolicyAgent";

// True when any policy asked for is held: with 4 held, asking for 5 gives true and asking for 1
// gives false.
int HasInhibition(sd_bus_message* call, void* data, sd_bus_error*) {
    std::uint32_t policies = 0;
    const int r = sd_bus_message_read(call, "u", &policies);
    if (r < 0) return r;
    const bool held = (static_cast<FakeKdePolicyAgent*>(data)->held & policies) != 0;
    return sd_bus_reply_method_return(call, "b", static_cast<int>(held));
}

const sd_bus_vtable kAgentVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("HasInhibition", "u", "b", HasInhibition, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_SIGNAL("InhibitionsChanged", "a(ss)as", 0),
    SD_BUS_VTABLE_END,
};

}  // namespace

bool FakeIdleMonitor::Start(const std::string& address) {
    return thread_.Start(address, [this](platform::SessionBus& bus) {
        return Serve(bus, &object_, kMonitorPath, kMonitorInterface, kMonitorVtable, this,
                     "org.gnome.Mutter.IdleMonitor");
    });
}

// The slot is released on the service's thread while its connection is still open, so this comes
// before the thread ends. The unref returns null, so a second Stop, as from the destructor, has
// nothing left to release. The watches are cleared only once no handler can be using them.
void FakeIdleMonitor::Stop() {
    thread_.Run([this](platform::SessionBus&) { object_ = sd_bus_slot_unref(object_); });
    thread_.Stop();
    watches.clear();
}

void FakeIdleMonitor::BecomeIdle(std::uint64_t idleMs) {
    thread_.Run([this, idleMs](platform::SessionBus& bus) {
        for (auto& [id, watch] : watches) {
            // With an interval of 3000, an idle time of 2999 passes the watch by, 3000 fires it,
            // and a later 60000 does not fire it again until Input has started a new spell.
            if (watch.intervalMs == 0 || watch.intervalMs > idleMs || watch.firedThisSpell) continue;
            watch.firedThisSpell = true;
            SendWatchFired(bus.Raw(), watch.owner, id);
        }
    });
}

// Idle watches stay and are armed again, user-active ones fire once. The signal is sent before the
// erase because it reads the owner and id from the entry; erase then returns the next entry, so
// the loop must not advance a second time.
void FakeIdleMonitor::Input() {
    thread_.Run([this](platform::SessionBus& bus) {
        for (auto it = watches.begin(); it != watches.end();) {
            it->second.firedThisSpell = false;
            if (it->second.intervalMs == 0) {
                SendWatchFired(bus.Raw(), it->second.owner, it->first);
                it = watches.erase(it);
            } else {
                ++it;
            }
        }
    });
}

// Counts on the service's thread, where the map may be read. Capturing `count` by reference works
// because Run returns only after the task is done. A watch a client has asked for counts only once
// its call has been handled.
int FakeIdleMonitor::IdleWatches() {
    int count = 0;
    thread_.Run([this, &count](platform::SessionBus&) {
        for (const auto& held : watches) count += held.second.intervalMs != 0;
    });
    return count;
}

int FakeIdleMonitor::ActiveWatches() {
    int count = 0;
    thread_.Run([this, &count](platform::SessionBus&) {
        for (const auto& held : watches) count += held.second.intervalMs == 0;
    });
    return count;
}

std::string FakeIdleMonitor::UniqueName() {
    std::string name;
    thread_.Run([&name](platform::SessionBus& bus) { name = bus.UniqueName(); });
    return name;
}

bool FakeSessionManager::Start(const std::string& address) {
    return thread_.Start(address, [this](platform::SessionBus& bus) {
        return Serve(bus, &object_, kManagerPath, kManagerInterface, kManagerVtable, this,
                     "org.gnome.SessionManager");
    });
}

void FakeSessionManager::Stop() {
    thread_.Run([this](platform::SessionBus&) { object_ = sd_bus_slot_unref(object_); });
    thread_.Stop();
    inhibitors.clear();
}

// A listener that answers the signal with IsInhibited is served after this task, so its reply
// already counts the new inhibitor.
std::uint32_t FakeSessionManager::Add(std::uint32_t flags) {
    std::uint32_t id = 0;
    thread_.Run([this, flags, &id](platform::SessionBus& bus) {
        id = ++lastId;
        inhibitors[id] = flags;
        sd_bus_emit_signal(bus.Raw(), kManagerPath, kManagerInterface, "InhibitorAdded", "o",
                           InhibitorPath(id).c_str());
    });
    return id;
}

// The signal goes out even when `id` was not held.
void FakeSessionManager::Remove(std::uint32_t id) {
    thread_.Run([this, id](platform::SessionBus& bus) {
        inhibitors.erase(id);
        sd_bus_emit_signal(bus.Raw(), kManagerPath, kManagerInterface, "InhibitorRemoved", "o",
                           InhibitorPath(id).c_str());
    });
}

// An unknown `id` is added, and flags of 0 leave an entry that inhibits nothing. The map must
// change first: the announcement carries the value that GetInhibitedActions gives at that moment.
// The null ends the list of property names.
void FakeSessionManager::SetQuietly(std::uint32_t id, std::uint32_t flags) {
    thread_.Run([this, id, flags](platform::SessionBus& bus) {
        inhibitors[id] = flags;
        sd_bus_emit_properties_changed(bus.Raw(), kManagerPath, kManagerInterface, "InhibitedActions", nullptr);
    });
}

bool FakePowerManager::Start(const std::string& address) {
    return thread_.Start(address, [this](platform::SessionBus& bus) {
        return Serve(bus, &object_, kPowerPath, kPowerInterface, kPowerVtable, this,
                     "org.freedesktop.PowerManagement");
    });
}

// `inhibited` is left as it was, so a fake started again answers with its last value.
void FakePowerManager::Stop() {
    thread_.Run([this](platform::SessionBus&) { object_ = sd_bus_slot_unref(object_); });
    thread_.Stop();
}

// Signals on every call, also when the value is the same as before.
void FakePowerManager::Set(bool value) {
    thread_.Run([this, value](platform::SessionBus& bus) {
        inhibited = value;
        sd_bus_emit_signal(bus.Raw(), kPowerPath, kPowerInterface, "HasInhibitChanged", "b", static_cast<int>(value));
    });
}

bool FakeKdePolicyAgent::Start(const std::string& address) {
    return thread_.Start(address, [this](platform::SessionBus& bus) {
        return Serve(bus, &object_, kAgentPath, kAgentInterface, kAgentVtable, this,
                     "org.kde.Solid.PowerManagement.PolicyAgent");
    });
}

void FakeKdePolicyAgent::Stop() {
    thread_.Run([this](platform::SessionBus&) { object_ = sd_bus_slot_unref(object_); });
    thread_.Stop();
}

// The signal's arguments are one (name, reason) pair and an empty list, the same for every value
// of `policies`, 0 included. A listener therefore learns what is held only by asking
// HasInhibition.
void FakeKdePolicyAgent::Hold(std::uint32_t policies) {
    thread_.Run([this, policies](platform::SessionBus& bus) {
        held = policies;
        // Who came and went does not matter to the listener, only that it changed.
        sd_bus_emit_signal(bus.Raw(), kAgentPath, kAgentInterface, "InhibitionsChanged", "a(ss)as", 1, "player",
                           "video", 0);
    });
}

}  // namespace session_bus_test
