/*
 * Follows the owner of one bus name. Start installs a signal match and then asks the bus for the
 * present owner; from then on OwnerChanged keeps owner_ current and passes each change to the
 * callback. Stop drops the match and forgets the owner.
 */
#include "platform/session_bus/bus_name_watch.h"

#include <systemd/sd-bus.h>

#include "platform/session_bus/bus_call.h"
#include "platform/session_bus/session_bus.h"

namespace platform {

struct BusNameWatchAccess {
    static int OwnerChanged(sd_bus_message* message, void* data, sd_bus_error*) {
        auto* watch = static_cast<BusNameWatch*>(data);
        const char* name = nullptr;
        const char* oldOwner = nullptr;
        const char* newOwner = nullptr;
        if (sd_bus_message_read(message, "sss", &name, &oldOwner, &newOwner) < 0) return 0;
        // A change between the match and the question is seen twice: if the answer already said
        // :1.42, the queued signal naming :1.42 is dropped here.
        if (watch->name_ != name || watch->owner_ == newOwner) return 0;
        // Stored before the callback runs, so Owner() and Owned() already give the new state
        // inside it.
        watch->owner_ = newOwner;
        if (watch->changed_) watch->changed_(watch->owner_);
        return 0;
    }
};

BusNameWatch::~BusNameWatch() { Stop(); }

bool BusNameWatch::Start(SessionBus& bus, const std::string& name,
                         std::function<void(const std::string&)> changed) {
    Stop();
    error_.clear();
    if (!bus.IsOpen()) {
        error_ = "no session bus";
        return false;
    }
    name_ = name;
    changed_ = std::move(changed);
    // The match first, then the question: a change in between is not lost.
    const std::string rule =
        SignalMatchRule(kBusDriverName, kBusDriverPath, kBusDriverName, "NameOwnerChanged", name_.c_str());
    int r = sd_bus_add_match(bus.Raw(), &match_, rule.c_str(), BusNameWatchAccess::OwnerChanged, this);
    if (r < 0) {
        error_ = "session bus: cannot follow " + name_ + ": " + BusErrorText(nullptr, r);
        return false;
    }
    sd_bus_message* reply = nullptr;
    std::string callError;
    r = CallMethodWithTimeout(bus.Raw(), kBusDriverName, kBusDriverPath, kBusDriverName, "GetNameOwner",
                              kBusCallTimeoutUsec, &reply, &callError, "s", name_.c_str());
    if (r >= 0) {
        const char* owner = nullptr;
        // owner points into the reply, so it is copied before the reply is released.
        if (sd_bus_message_read(reply, "s", &owner) >= 0 && owner) owner_ = owner;
    } else if (r != -ENXIO) {
        // NameHasNoOwner arrives as ENXIO: nobody owns it, which is an answer.
        sd_bus_message_unref(reply);
        error_ = "session bus: cannot ask who owns " + name_ + ": " + callError;
        Stop();
        return false;
    }
    sd_bus_message_unref(reply);
    return true;
}

void BusNameWatch::Stop() {
    // The unref returns null, so a second Stop does nothing. error_ stays, because Start sets it
    // before calling Stop on failure.
    match_ = sd_bus_slot_unref(match_);
    owner_.clear();
}

}  // namespace platform
