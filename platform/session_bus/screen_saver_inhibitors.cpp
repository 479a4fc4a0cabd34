/*
 * Serves org.freedesktop.ScreenSaver while this program owns that name, and otherwise asks two
 * other services whether they hold inhibits. Start registers the objects and the owner watch
 * before it asks for the name; the outcome becomes role_, which SetRole changes and Stop resets.
 * sd-bus calls the static functions with the object as their data, and Inhibit and UnInhibit pass
 * their effect on cookies_ to UpdateInhibited. That method reads the source role_ selects and
 * calls the handler when the answer has changed. The SessionBus is held by plain pointer and must
 * outlive the started object.
 */
#include "platform/session_bus/screen_saver_inhibitors.h"

#include <systemd/sd-bus.h>

#include "platform/session_bus/bus_call.h"
#include "platform/session_bus/session_bus.h"

namespace platform {
namespace {

constexpr const char* kServiceName = "org.freedesktop.ScreenSaver";
constexpr const char* kServiceInterface = "org.freedesktop.ScreenSaver";
// Browsers and players use either path.
constexpr const char* kServicePaths[2] = {"/org/freedesktop/ScreenSaver", "/ScreenSaver"};

// In the order of askedElsewhere_: FollowElsewhere pairs the two arrays by index.
const InhibitQuestion* const kElsewhereQuestions[2] = {&kKdePolicyAgentQuestion, &kPowerManagementQuestion};

}  // namespace

// sd-bus takes plain function pointers and a void*, so the callbacks are static and reach the
// private members through the friend declaration.
struct ScreenSaverInhibitorsAccess {
    // The objects stay registered while another program owns the name, and a client can still call
    // them by this connection's unique name. Such a call gets an error reply, because Inhibited
    // ignores cookies in that role.
    static ScreenSaverInhibitors* Serving(void* data, sd_bus_error* error) {
        auto* self = static_cast<ScreenSaverInhibitors*>(data);
        if (self->role_ == ScreenSaverInhibitors::Role::kOwner) return self;
        sd_bus_error_set(error, SD_BUS_ERROR_FAILED, "this program does not serve org.freedesktop.ScreenSaver");
        return nullptr;
    }

    static int Inhibit(sd_bus_message* call, void* data, sd_bus_error* error) {
        ScreenSaverInhibitors* self = Serving(data, error);
        if (!self) return -EPERM;
        const char* application = nullptr;
        const char* reason = nullptr;
        int r = sd_bus_message_read(call, "ss", &application, &reason);
        if (r < 0) return r;
        const char* sender = sd_bus_message_get_sender(call);
        // A cookie without an owner could not be matched to its caller in UnInhibit, nor dropped
        // by ClientLeft.
        if (!sender) return sd_bus_error_set(error, SD_BUS_ERROR_FAILED, "a call without a sender");
        const std::uint32_t cookie = self->cookies_.Add(sender, application, reason);
        r = sd_bus_reply_method_return(call, "u", cookie);
        self->UpdateInhibited();
        return r;
    }

    static int UnInhibit(sd_bus_message* call, void* data, sd_bus_error* error) {
        ScreenSaverInhibitors* self = Serving(data, error);
        if (!self) return -EPERM;
        std::uint32_t cookie = 0;
        int r = sd_bus_message_read(call, "u", &cookie);
        if (r < 0) return r;
        const char* sender = sd_bus_message_get_sender(call);
        // Only the client that was given a cookie gives it back: cookies are
        // small numbers, easily guessed.
        if (self->cookies_.Remove(cookie, sender ? sender : "") == InhibitCookies::Release::kNotOwner)
            return sd_bus_error_setf(error, SD_BUS_ERROR_ACCESS_DENIED, "inhibit %u belongs to another client",
                                     static_cast<unsigned>(cookie));
        // An unknown cookie is already given back: nothing to refuse.
        r = sd_bus_reply_method_return(call, nullptr);
        self->UpdateInhibited();
        return r;
    }

    static int GetActive(sd_bus_message* call, void* data, sd_bus_error* error) {
        ScreenSaverInhibitors* self = Serving(data, error);
        if (!self) return -EPERM;
        return sd_bus_reply_method_return(call, "b", static_cast<int>(self->active_));
    }

    static int SimulateUserActivity(sd_bus_message* call, void* data, sd_bus_error* error) {
        ScreenSaverInhibitors* self = Serving(data, error);
        if (!self) return -EPERM;
        const int r = sd_bus_reply_method_return(call, nullptr);
        if (self->handlers_.userActivity) self->handlers_.userActivity();
        return r;
    }

    static int NameOwnerChanged(sd_bus_message* message, void* data, sd_bus_error*) {
        const char* name = nullptr;
        const char* oldOwner = nullptr;
        const char* newOwner = nullptr;
        // Returning 0 lets sd-bus offer the signal to further matches, for an unreadable message
        // too.
        if (sd_bus_message_read(message, "sss", &name, &oldOwner, &newOwner) < 0) return 0;
        // A client's unique name that loses its owner: the client left.
        if (name[0] == ':' && newOwner[0] == '\0') static_cast<ScreenSaverInhibitors*>(data)->ClientLeft(name);
        return 0;
    }
};

namespace {

using Access = ScreenSaverInhibitorsAccess;

// sd-bus keeps a pointer to this table for as long as the objects are registered, so it has static
// lifetime.
const sd_bus_vtable kScreenSaverVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD_WITH_NAMES("Inhibit", "ss", SD_BUS_PARAM(application_name) SD_BUS_PARAM(reason_for_inhibit),
                             "u", SD_BUS_PARAM(cookie), Access::Inhibit, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD_WITH_NAMES("UnInhibit", "u", SD_BUS_PARAM(cookie), "", , Access::UnInhibit,
                             SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD_WITH_NAMES("GetActive", "", , "b", SD_BUS_PARAM(active), Access::GetActive,
                             SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("SimulateUserActivity", "", "", Access::SimulateUserActivity, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_SIGNAL_WITH_NAMES("ActiveChanged", "b", SD_BUS_PARAM(new_value), 0),
    SD_BUS_VTABLE_END,
};

}  // namespace

// The slots carry this object's address as callback data, so they must be gone before its members
// are.
ScreenSaverInhibitors::~ScreenSaverInhibitors() { Stop(); }

bool ScreenSaverInhibitors::Start(SessionBus& bus, Handlers handlers) {
    Stop();
    error_.clear();
    if (!bus.IsOpen()) {
        error_ = "no session bus";
        return false;
    }
    bus_ = &bus;
    uniqueName_ = bus.UniqueName();
    handlers_ = std::move(handlers);
    for (int i = 0; i < 2; ++i) {
        // Both paths get the same object, so a cookie given at one path can be given back at the
        // other.
        const int r = sd_bus_add_object_vtable(bus.Raw(), &objects_[i], kServicePaths[i], kServiceInterface,
                                               kScreenSaverVtable, this);
        if (r < 0) {
            error_ = "session bus: cannot serve org.freedesktop.ScreenSaver: " + BusErrorText(nullptr, r);
            Stop();
            return false;
        }
    }
    // Watching starts before the name is requested, so that a change of owner just after the
    // request is not missed.
    if (!serviceName_.Start(bus, kServiceName, [this](const std::string& owner) { OwnerChanged(owner); })) {
        error_ = serviceName_.Error();
        Stop();
        return false;
    }
    if (!TakeName(true)) {
        Stop();
        return false;
    }
    return true;
}

// Works from any state, also after a Start that failed half-way, since unreferencing a null slot
// does nothing. The name is released first, while role_ still says it is ours. The handler is not
// told that inhibited_ falls back to false, and error_ is kept so that Start's message survives.
void ScreenSaverInhibitors::Stop() {
    if (role_ == Role::kOwner && bus_ && bus_->IsOpen())
        sd_bus_release_name_async(bus_->Raw(), nullptr, kServiceName, nullptr, nullptr);
    for (sd_bus_slot*& object : objects_) object = sd_bus_slot_unref(object);
    clientsLeaving_ = sd_bus_slot_unref(clientsLeaving_);
    serviceName_.Stop();
    for (AskedInhibitor& asked : askedElsewhere_) asked.Stop();
    cookies_ = InhibitCookies();
    role_ = Role::kStopped;
    active_ = false;
    inhibited_ = false;
}

// Start waits for the answer; OwnerChanged does not, as a blocking call inside a bus callback
// would hold up the event loop. Without waiting, role_ stays kElsewhere until the watch reports a
// new owner.
bool ScreenSaverInhibitors::TakeName(bool wait) {
    // The clients' departures are followed before any client can reach us:
    // the bus handles this connection's requests in order.
    const std::string rule =
        SignalMatchRule(kBusDriverName, kBusDriverPath, kBusDriverName, "NameOwnerChanged", nullptr);
    // A match already in place is kept: adding another would overwrite the one pointer that can
    // remove it.
    if (!clientsLeaving_) {
        const int r =
            wait ? sd_bus_add_match(bus_->Raw(), &clientsLeaving_, rule.c_str(), Access::NameOwnerChanged, this)
                 : sd_bus_add_match_async(bus_->Raw(), &clientsLeaving_, rule.c_str(), Access::NameOwnerChanged,
                                          nullptr, this);
        if (r < 0) {
            error_ = "session bus: cannot follow the clients: " + BusErrorText(nullptr, r);
            return false;
        }
    }
    // No queueing and no replacement: the name is ours only while nobody
    // else has it, and a later claimant does not take it from the clients
    // that already hold inhibits here.
    if (!wait) {
        // The outcome comes as NameOwnerChanged (OwnerChanged).
        sd_bus_request_name_async(bus_->Raw(), nullptr, kServiceName, 0, nullptr, nullptr);
        return true;
    }
    // With no queueing asked for, a result of 0 or more means the name is ours, and -EALREADY
    // means it already was. -EEXIST, below, is no failure either: the owner keeps the name and the
    // other services are asked.
    const int r = sd_bus_request_name(bus_->Raw(), kServiceName, 0);
    if (r >= 0 || r == -EALREADY) {
        SetRole(Role::kOwner);
        return true;
    }
    if (r == -EEXIST) {
        SetRole(Role::kElsewhere);
        return true;
    }
    error_ = "session bus: cannot take org.freedesktop.ScreenSaver: " + BusErrorText(nullptr, r);
    return false;
}

void ScreenSaverInhibitors::OwnerChanged(const std::string& owner) {
    // Without the check for an empty uniqueName_, a name with no owner would compare equal to it
    // and pass for ours.
    if (!uniqueName_.empty() && owner == uniqueName_) {
        SetRole(Role::kOwner);
    } else if (owner.empty()) {
        // The desktop's service left: its clients' inhibits went with it, and
        // new ones should reach someone.
        if (role_ == Role::kElsewhere) TakeName(false);
    } else {
        SetRole(Role::kElsewhere);
    }
}

void ScreenSaverInhibitors::SetRole(Role role) {
    // A repeated report must not wipe the cookies or restart the questions, as when the name
    // passes from one foreign owner to another.
    if (role == role_) return;
    // Set before anything below, because Inhibited picks its source by role_.
    role_ = role;
    if (role == Role::kOwner) {
        for (AskedInhibitor& asked : askedElsewhere_) asked.Stop();
    } else {
        // Cookies mean nothing to the new owner, so they go together with the match that tracked
        // their clients. Assigning a fresh object also restarts the numbering.
        clientsLeaving_ = sd_bus_slot_unref(clientsLeaving_);
        cookies_ = InhibitCookies();
        FollowElsewhere();
    }
    UpdateInhibited();
}

// One service that cannot be followed does not keep the other from being tried. The callback
// ignores its own value, since the answer combines both: one turning false changes nothing while
// the other is still true.
bool ScreenSaverInhibitors::FollowElsewhere() {
    bool followed = true;
    for (int i = 0; i < 2; ++i) {
        if (!askedElsewhere_[i].Start(*bus_, *kElsewhereQuestions[i], [this](bool) { UpdateInhibited(); })) {
            error_ = askedElsewhere_[i].Error();
            followed = false;
        }
    }
    return followed;
}

void ScreenSaverInhibitors::ClientLeft(const std::string& name) {
    // Departures of clients that held no cookie end here, with nothing to recompute.
    if (role_ == Role::kOwner && cookies_.RemoveOwner(name) > 0) UpdateInhibited();
}

bool ScreenSaverInhibitors::Inhibited() const {
    if (role_ == Role::kOwner) return !cookies_.Empty();
    if (role_ == Role::kElsewhere) return askedElsewhere_[0].Inhibited() || askedElsewhere_[1].Inhibited();
    return false;
}

// Reports changes, not requests: with two cookies the handler hears true at the first Inhibit and
// false when the last is given back. inhibited_ is stored before the call, so a handler that leads
// back here finds the new state.
void ScreenSaverInhibitors::UpdateInhibited() {
    const bool inhibited = Inhibited();
    if (inhibited == inhibited_) return;
    inhibited_ = inhibited;
    if (handlers_.inhibitedChanged) handlers_.inhibitedChanged(inhibited_);
}

void ScreenSaverInhibitors::SetActive(bool active) {
    if (active == active_) return;
    // Recorded in each role, so that GetActive is right if the name becomes ours later; the signal
    // goes out just for the owner, on both paths, as clients may listen on either.
    active_ = active;
    if (role_ != Role::kOwner) return;
    for (const char* path : kServicePaths)
        sd_bus_emit_signal(bus_->Raw(), path, kServiceInterface, "ActiveChanged", "b", static_cast<int>(active_));
}

}  // namespace platform
