/*
 * Keeps track, over the session bus, of whether a service reports an inhibition, and calls back
 * when that changes. Start follows the service's name and its change signal, then asks once and
 * waits for the answer. Later signals and new owners lead to Ask, whose reply comes through Answer
 * to Answered, where the callback is made. The bus given to Start is kept by pointer, so it has to
 * outlast the watching.
 */
#include "platform/session_bus/asked_inhibitor.h"

#include <systemd/sd-bus.h>

#include "platform/session_bus/bus_call.h"
#include "platform/session_bus/session_bus.h"

namespace platform {

// Here withFlags is false, so the method is called without arguments and the 0 is never sent.
const InhibitQuestion kPowerManagementQuestion = {
    "org.freedesktop.PowerManagement", "/org/freedesktop/PowerManagement/Inhibit",
    "org.freedesktop.PowerManagement.Inhibit", "HasInhibit", false, 0, "HasInhibitChanged"};

const InhibitQuestion kKdePolicyAgentQuestion = {
    "org.kde.Solid.PowerManagement.PolicyAgent", "/org/kde/Solid/PowerManagement/PolicyAgent",
    "org.kde.Solid.PowerManagement.PolicyAgent", "HasInhibition", true, 4, "InhibitionsChanged"};

struct AskedInhibitorAccess {
    // The signal only says that something changed: ask again.
    static int Changed(sd_bus_message* message, void* data, sd_bus_error*) {
        auto* asked = static_cast<AskedInhibitor*>(data);
        const char* sender = sd_bus_message_get_sender(message);
        // The match names no sender, so the same signal from another client gets here too; only
        // the name's present owner counts.
        if (sender && asked->serviceName_.Owner() == sender) asked->Ask();
        return 0;
    }

    // An error or an unreadable reply leaves the last known state as it was.
    static int Answer(sd_bus_message* reply, void* data, sd_bus_error*) {
        auto* asked = static_cast<AskedInhibitor*>(data);
        // Released before anything else: while pendingAsk_ is set, the Ask below would only note
        // askAgain_ and send nothing.
        asked->pendingAsk_ = sd_bus_slot_unref(asked->pendingAsk_);
        int inhibited = 0;
        if (asked->askAgain_) {
            // Something changed since the question went out: only the next
            // answer counts.
            asked->askAgain_ = false;
            asked->Ask();
        } else if (!sd_bus_message_is_method_error(reply, nullptr) &&
                   sd_bus_message_read(reply, "b", &inhibited) >= 0) {
            asked->Answered(inhibited != 0);
        }
        return 0;
    }
};

AskedInhibitor::~AskedInhibitor() { Stop(); }

bool AskedInhibitor::Start(SessionBus& bus, const InhibitQuestion& question,
                           std::function<void(bool inhibited)> changed) {
    Stop();
    error_.clear();
    bus_ = &bus;
    question_ = question;
    changed_ = std::move(changed);
    const auto ownerChanged = [this](const std::string& owner) {
        if (owner.empty()) {
            Answered(false);  // what it held went with it
        } else {
            Ask();
        }
    };
    if (!serviceName_.Start(bus, question_.name, ownerChanged)) {
        error_ = serviceName_.Error();
        return false;
    }
    // Set up before the first question, so that a change made while that one is being answered
    // still brings a signal.
    const int r = sd_bus_match_signal(bus.Raw(), &changedMatch_, nullptr, question_.path, question_.interface,
                                      question_.changedSignal, AskedInhibitorAccess::Changed, this);
    if (r < 0) {
        error_ = std::string("session bus: cannot follow ") + question_.name + ": " + BusErrorText(nullptr, r);
        Stop();
        return false;
    }
    // With no owner there is nobody to ask; ownerChanged asks once the service appears.
    if (!serviceName_.Owned()) return true;
    // This first answer goes straight into inhibited_ without running the callback.
    sd_bus_message* reply = nullptr;
    int inhibited = 0;
    const int asked =
        question_.withFlags
            ? CallMethodWithTimeout(bus.Raw(), question_.name, question_.path, question_.interface, question_.method,
                                    kBusCallTimeoutUsec, &reply, nullptr, "u", question_.flags)
            : CallMethodWithTimeout(bus.Raw(), question_.name, question_.path, question_.interface, question_.method,
                                    kBusCallTimeoutUsec, &reply, nullptr, nullptr);
    // A service that does not answer holds nothing we can see.
    if (asked >= 0 && sd_bus_message_read(reply, "b", &inhibited) >= 0) inhibited_ = inhibited != 0;
    sd_bus_message_unref(reply);
    return true;
}

// Dropping the slots cancels the call under way and the match, so neither can call back with this
// object afterwards. The state falls back to false without a callback.
void AskedInhibitor::Stop() {
    pendingAsk_ = sd_bus_slot_unref(pendingAsk_);
    changedMatch_ = sd_bus_slot_unref(changedMatch_);
    serviceName_.Stop();
    askAgain_ = false;
    inhibited_ = false;
}

void AskedInhibitor::Ask() {
    // One question at a time: three signals during a pending call cause one more question, not
    // three.
    if (pendingAsk_) {
        askAgain_ = true;
        return;
    }
    const int r =
        question_.withFlags
            ? sd_bus_call_method_async(bus_->Raw(), &pendingAsk_, question_.name, question_.path, question_.interface,
                                       question_.method, AskedInhibitorAccess::Answer, this, "u", question_.flags)
            : sd_bus_call_method_async(bus_->Raw(), &pendingAsk_, question_.name, question_.path, question_.interface,
                                       question_.method, AskedInhibitorAccess::Answer, this, nullptr);
    // A failed send leaves pendingAsk_ null, so the next signal can ask again.
    if (r < 0) error_ = std::string("session bus: cannot ask ") + question_.name + ": " + BusErrorText(nullptr, r);
}

void AskedInhibitor::Answered(bool inhibited) {
    if (inhibited == inhibited_) return;
    inhibited_ = inhibited;
    if (changed_) changed_(inhibited_);
}

}  // namespace platform
