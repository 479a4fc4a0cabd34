/*
 * Tracks whether GNOME's session manager reports idle as inhibited. Start sets up the matches and
 * asks once with a blocking call; later a signal from the manager leads through Changed to Ask,
 * whose reply goes to Answer and then Answered, which runs the callback if the value differs. One
 * question at most is out at a time, and askAgain_ records that another is due. When the manager
 * leaves the bus the value becomes false.
 */
#include "platform/session_bus/gnome_session_inhibitors.h"

#include <systemd/sd-bus.h>

#include "platform/session_bus/bus_call.h"
#include "platform/session_bus/session_bus.h"

namespace platform {
namespace {

constexpr const char* kManagerName = "org.gnome.SessionManager";
constexpr const char* kManagerPath = "/org/gnome/SessionManager";
constexpr const char* kManagerInterface = "org.gnome.SessionManager";
constexpr std::uint32_t kInhibitIdle = 8;  // GsmInhibitorFlag: "the session as idle"

}  // namespace

struct GnomeSessionInhibitorsAccess {
    // An inhibitor came or went, or InhibitedActions changed: ask again
    // rather than read the signal, which says whom but not what it holds.
    static int Changed(sd_bus_message* message, void* data, sd_bus_error*) {
        auto* inhibitors = static_cast<GnomeSessionInhibitors*>(data);
        const char* sender = sd_bus_message_get_sender(message);
        if (sender && inhibitors->managerName_.Owner() == sender) inhibitors->Ask();
        return 0;
    }

    static int Answer(sd_bus_message* reply, void* data, sd_bus_error*) {
        auto* inhibitors = static_cast<GnomeSessionInhibitors*>(data);
        // Cleared before anything else: Ask() below would otherwise see a question still out, set
        // askAgain_ and send nothing.
        inhibitors->pendingAsk_ = sd_bus_slot_unref(inhibitors->pendingAsk_);
        int inhibited = 0;
        const bool answered =
            !sd_bus_message_is_method_error(reply, nullptr) && sd_bus_message_read(reply, "b", &inhibited) >= 0;
        // Say a question is out and an inhibitor is added: the answer, perhaps false, is dropped
        // and a new question sent. Several changes in that time still lead to just one more
        // question.
        if (inhibitors->askAgain_) {
            // Something changed since the question went out: this answer may
            // be stale, so only the next one counts.
            inhibitors->askAgain_ = false;
            inhibitors->Ask();
        } else if (answered) {
            // An error or unreadable reply skips this and leaves the last value.
            inhibitors->Answered(inhibited != 0);
        }
        return 0;
    }
};

GnomeSessionInhibitors::~GnomeSessionInhibitors() { Stop(); }

bool GnomeSessionInhibitors::Start(SessionBus& bus, std::function<void(bool inhibited)> changed) {
    Stop();
    error_.clear();
    bus_ = &bus;
    changed_ = std::move(changed);
    const auto ownerChanged = [this](const std::string& owner) {
        if (owner.empty()) {
            Answered(false);  // its inhibitors went with it
        } else {
            // A restarted manager has its own inhibitors, so the old value tells nothing about
            // them.
            Ask();
        }
    };
    if (!managerName_.Start(bus, kManagerName, ownerChanged)) {
        error_ = managerName_.Error();
        return false;
    }
    if (!managerName_.Owned()) {
        error_ = "GNOME's session manager (org.gnome.SessionManager) is not on the session bus";
        Stop();
        return false;
    }
    using Access = GnomeSessionInhibitorsAccess;
    // The matches go in before the blocking question, so a change during it still arrives as a
    // signal and is asked about.
    int r = sd_bus_match_signal(bus.Raw(), &addedMatch_, nullptr, kManagerPath, kManagerInterface,
                                "InhibitorAdded", Access::Changed, this);
    if (r >= 0)
        r = sd_bus_match_signal(bus.Raw(), &removedMatch_, nullptr, kManagerPath, kManagerInterface,
                                "InhibitorRemoved", Access::Changed, this);
    if (r >= 0) {
        // The first argument of PropertiesChanged is the interface whose properties changed, so
        // arg0 keeps out the object's other interfaces.
        const std::string rule = SignalMatchRule(nullptr, kManagerPath, "org.freedesktop.DBus.Properties",
                                                 "PropertiesChanged", kManagerInterface);
        r = sd_bus_add_match(bus.Raw(), &propertiesMatch_, rule.c_str(), Access::Changed, this);
    }
    if (r < 0) {
        error_ = "session bus: cannot follow GNOME's session manager: " + BusErrorText(nullptr, r);
        Stop();
        return false;
    }
    sd_bus_message* reply = nullptr;
    std::string callError;
    int inhibited = 0;
    r = CallMethodWithTimeout(bus.Raw(), kManagerName, kManagerPath, kManagerInterface, "IsInhibited",
                              kBusCallTimeoutUsec, &reply, &callError, "u", kInhibitIdle);
    const bool answered = r >= 0 && sd_bus_message_read(reply, "b", &inhibited) >= 0;
    sd_bus_message_unref(reply);
    if (!answered) {
        error_ = "GNOME's session manager did not say whether idle is inhibited: " +
                 (r < 0 ? callError : std::string("bad reply"));
        Stop();
        return false;
    }
    // Set directly, so the callback does not run for the starting value; the caller reads it from
    // Inhibited().
    inhibited_ = inhibited != 0;
    return true;
}

void GnomeSessionInhibitors::Stop() {
    pendingAsk_ = sd_bus_slot_unref(pendingAsk_);
    addedMatch_ = sd_bus_slot_unref(addedMatch_);
    removedMatch_ = sd_bus_slot_unref(removedMatch_);
    propertiesMatch_ = sd_bus_slot_unref(propertiesMatch_);
    managerName_.Stop();
    // Left set, it would make the first asynchronous answer after a new Start be thrown away.
    askAgain_ = false;
    inhibited_ = false;
}

void GnomeSessionInhibitors::Ask() {
    if (pendingAsk_) {
        askAgain_ = true;  // the answer on its way may be older than the change
        return;
    }
    const int r = sd_bus_call_method_async(bus_->Raw(), &pendingAsk_, kManagerName, kManagerPath,
                                           kManagerInterface, "IsInhibited", GnomeSessionInhibitorsAccess::Answer,
                                           this, "u", kInhibitIdle);
    if (r < 0) error_ = "session bus: cannot ask GNOME's session manager: " + BusErrorText(nullptr, r);
}

void GnomeSessionInhibitors::Answered(bool inhibited) {
    // With one inhibitor held, a second one gives true again and the callback stays quiet.
    if (inhibited == inhibited_) return;
    inhibited_ = inhibited;
    if (changed_) changed_(inhibited_);
}

}  // namespace platform
