/*
 * Tells its handlers when the user goes idle and when input comes back, by moving between two
 * kinds of Mutter watch. Start learns the monitor's owner, follows WatchFired and adds the first
 * idle watch with a blocking call. From then on Fired passes the watch's id to WatchFired, which
 * flips idle_ and asks for the opposite watch through AddWatch; Added stores the id when the reply
 * comes. A new owner of the name starts this again from an idle watch, and Stop takes back what is
 * still set.
 */
#include "platform/session_bus/gnome_idle_monitor.h"

#include <systemd/sd-bus.h>

#include "platform/session_bus/bus_call.h"
#include "platform/session_bus/session_bus.h"

namespace platform {
namespace {

constexpr const char* kMonitorName = "org.gnome.Mutter.IdleMonitor";
constexpr const char* kMonitorPath = "/org/gnome/Mutter/IdleMonitor/Core";
constexpr const char* kMonitorInterface = "org.gnome.Mutter.IdleMonitor";

}  // namespace

struct GnomeIdleMonitorAccess {
    static int Fired(sd_bus_message* message, void* data, sd_bus_error*) {
        auto* monitor = static_cast<GnomeIdleMonitor*>(data);
        // Only the monitor's own word counts, not a look-alike's signal.
        const char* sender = sd_bus_message_get_sender(message);
        if (!sender || monitor->monitorName_.Owner() != sender) return 0;
        std::uint32_t id = 0;
        if (sd_bus_message_read(message, "u", &id) < 0) return 0;
        monitor->WatchFired(id);
        return 0;
    }

    static int Added(sd_bus_message* reply, void* data, sd_bus_error*) {
        auto* monitor = static_cast<GnomeIdleMonitor*>(data);
        if (!monitor) {
            // Stopped while the watch was being added: it goes as it comes.
            std::uint32_t id = 0;
            if (!sd_bus_message_is_method_error(reply, nullptr) && sd_bus_message_read(reply, "u", &id) >= 0)
                sd_bus_call_method_async(sd_bus_message_get_bus(reply), nullptr, kMonitorName, kMonitorPath,
                                         kMonitorInterface, "RemoveWatch", nullptr, nullptr, "u", id);
            return 0;
        }
        // The reply is here, so nothing is pending any more: a later Stop must remove the watch by
        // its id and not wait for this call.
        monitor->pendingAdd_ = sd_bus_slot_unref(monitor->pendingAdd_);
        std::uint32_t id = 0;
        if (sd_bus_message_is_method_error(reply, nullptr) || sd_bus_message_read(reply, "u", &id) < 0) {
            monitor->error_ = std::string("GNOME's idle monitor refused a watch: ") +
                              BusErrorText(sd_bus_message_get_error(reply), -EIO);
            return 0;
        }
        if (monitor->pendingAddIsIdle_) {
            monitor->idleWatch_ = id;
        } else {
            monitor->activeWatch_ = id;
        }
        return 0;
    }
};

GnomeIdleMonitor::~GnomeIdleMonitor() { Stop(); }

// No bus, a failed call and a bad reply all count as absent; no error text is kept.
bool GnomeIdleMonitor::Present(SessionBus& bus) {
    if (!bus.IsOpen()) return false;
    sd_bus_message* reply = nullptr;
    int hasOwner = 0;
    const int r = CallMethodWithTimeout(bus.Raw(), kBusDriverName, kBusDriverPath, kBusDriverName,
                                        "NameHasOwner", kBusCallTimeoutUsec, &reply, nullptr, "s", kMonitorName);
    const bool present = r >= 0 && sd_bus_message_read(reply, "b", &hasOwner) >= 0 && hasOwner;
    sd_bus_message_unref(reply);
    return present;
}

bool GnomeIdleMonitor::Start(SessionBus& bus, std::uint64_t intervalMs, Handlers handlers) {
    // Must come before bus_ is replaced: old watches are removed over the bus they were added on.
    Stop();
    error_.clear();
    bus_ = &bus;
    intervalMs_ = intervalMs < 1 ? 1 : intervalMs;
    handlers_ = std::move(handlers);
    if (!monitorName_.Start(bus, kMonitorName, [this](const std::string& owner) { OwnerChanged(owner); })) {
        error_ = monitorName_.Error();
        return false;
    }
    if (!monitorName_.Owned()) {
        error_ = "GNOME's idle monitor (org.gnome.Mutter.IdleMonitor) is not on the session bus";
        Stop();
        return false;
    }
    // Mutter sends WatchFired to the watch's owner alone; the sender is
    // checked against the monitor's unique name as each one arrives.
    const int r = sd_bus_match_signal(bus.Raw(), &firedMatch_, nullptr, kMonitorPath, kMonitorInterface,
                                      "WatchFired", GnomeIdleMonitorAccess::Fired, this);
    if (r < 0) {
        error_ = "session bus: cannot follow GNOME's idle monitor: " + BusErrorText(nullptr, r);
        Stop();
        return false;
    }
    // The match is in place first. sd_bus_call queues other messages while it waits, so a
    // WatchFired for the new watch is handled only after idleWatch_ holds its id.
    if (!AddWatchNow()) {
        Stop();
        return false;
    }
    return true;
}

// Blocks so that Start can report a refusal. AddWatch is the asynchronous counterpart for use
// inside callbacks, where waiting would hold up SessionBus::Process.
bool GnomeIdleMonitor::AddWatchNow() {
    sd_bus_message* reply = nullptr;
    std::string callError;
    std::uint32_t id = 0;
    const int r = CallMethodWithTimeout(bus_->Raw(), kMonitorName, kMonitorPath, kMonitorInterface,
                                        "AddIdleWatch", kBusCallTimeoutUsec, &reply, &callError, "t", intervalMs_);
    const bool added = r >= 0 && sd_bus_message_read(reply, "u", &id) >= 0;
    sd_bus_message_unref(reply);
    if (!added) {
        error_ = "GNOME's idle monitor refused the idle watch: " + (r < 0 ? callError : "bad reply");
        return false;
    }
    idleWatch_ = id;
    idle_ = false;
    return true;
}

void GnomeIdleMonitor::Stop() {
    if (pendingAdd_ && monitorName_.Owned() && bus_ && bus_->IsOpen()) {
        // The bus keeps the call and removes the watch when its id comes.
        sd_bus_slot_set_userdata(pendingAdd_, nullptr);
        // Floating hands the slot to the bus, so the unref below drops only our reference. Without
        // it the unref would cancel the reply callback, the id would never be known and the watch
        // would stay in Mutter.
        sd_bus_slot_set_floating(pendingAdd_, 1);
    }
    pendingAdd_ = sd_bus_slot_unref(pendingAdd_);
    firedMatch_ = sd_bus_slot_unref(firedMatch_);
    // Needs the owner, so it comes before monitorName_.Stop() clears it.
    if (monitorName_.Owned()) {
        RemoveWatch(idleWatch_);
        RemoveWatch(activeWatch_);
    }
    monitorName_.Stop();
    idleWatch_ = 0;
    activeWatch_ = 0;
    idle_ = false;
}

void GnomeIdleMonitor::AddWatch(bool idleWatch) {
    pendingAdd_ = sd_bus_slot_unref(pendingAdd_);
    // The reply carries only a number; this tells Added which of the two ids it is.
    pendingAddIsIdle_ = idleWatch;
    const int r = idleWatch
                      ? sd_bus_call_method_async(bus_->Raw(), &pendingAdd_, kMonitorName, kMonitorPath,
                                                 kMonitorInterface, "AddIdleWatch", GnomeIdleMonitorAccess::Added,
                                                 this, "t", intervalMs_)
                      : sd_bus_call_method_async(bus_->Raw(), &pendingAdd_, kMonitorName, kMonitorPath,
                                                 kMonitorInterface, "AddUserActiveWatch",
                                                 GnomeIdleMonitorAccess::Added, this, nullptr);
    if (r < 0) error_ = "session bus: cannot ask GNOME's idle monitor for a watch: " + BusErrorText(nullptr, r);
}

void GnomeIdleMonitor::RemoveWatch(std::uint32_t id) {
    if (id == 0 || !bus_ || !bus_->IsOpen()) return;
    // Nothing waits for the answer: a watch already gone is no matter.
    sd_bus_call_method_async(bus_->Raw(), nullptr, kMonitorName, kMonitorPath, kMonitorInterface, "RemoveWatch",
                             nullptr, nullptr, "u", id);
}

void GnomeIdleMonitor::WatchFired(std::uint32_t id) {
    // 0 marks an unset watch, so without this an id of 0 would equal idleWatch_ or activeWatch_
    // when none is set.
    if (id == 0) return;
    // For example, idle watch 7 fires: it is removed, idle_ turns true and a user-active watch is
    // asked for, say 8. A second signal for 7 no longer matches, and 8 firing brings back an idle
    // watch.
    if (id == idleWatch_ && !idle_) {
        // Mutter keeps an idle watch and fires it at every idle spell; this
        // one is removed and made anew after the next input, so only the
        // cycle decides what comes next.
        RemoveWatch(idleWatch_);
        idleWatch_ = 0;
        idle_ = true;
        AddWatch(false);
        // Runs last, when idle_ is already set and the next watch requested, so Idle() is right
        // inside the handler.
        if (handlers_.idle) handlers_.idle();
    } else if (id == activeWatch_ && idle_) {
        activeWatch_ = 0;  // Mutter drops a user-active watch once it fires
        idle_ = false;
        AddWatch(true);
        if (handlers_.active) handlers_.active();
    }
}

void GnomeIdleMonitor::OwnerChanged(const std::string& owner) {
    // Mutter restarted or left: its watches went with it.
    pendingAdd_ = sd_bus_slot_unref(pendingAdd_);
    // A new Mutter numbers its own watches, so an old id kept here could match one that is not
    // ours.
    idleWatch_ = 0;
    activeWatch_ = 0;
    idle_ = false;
    if (!owner.empty()) AddWatch(true);
}

}  // namespace platform
