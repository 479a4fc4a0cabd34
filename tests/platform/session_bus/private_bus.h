#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <sys/types.h>
#include <systemd/sd-bus.h>

namespace platform {
class SessionBus;
}

namespace session_bus_test {

// A session bus of the test's own: a dbus-daemon started for it and ended
// with it, so no test talks to the desktop the tests happen to run in.
class PrivateBus {
public:
    PrivateBus() = default;
    ~PrivateBus() { Stop(); }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool Start(std::string* error);
    void Stop();  // ends the daemon and waits until it is gone
    const std::string& Address() const { return address_; }

private:
    std::string address_;
    pid_t pid_ = -1;
};

// A method call made without waiting, as a client of the class under test
// makes it while the test runs the class's handlers on the same thread.
class AsyncCall {
public:
    // `types` and what follows are sd_bus_message_append's (nullptr: none).
    AsyncCall(platform::SessionBus& bus, const char* destination, const char* path, const char* interface,
              const char* member, const char* types, ...);
    ~AsyncCall();
    AsyncCall(const AsyncCall&) = delete;
    AsyncCall& operator=(const AsyncCall&) = delete;

    bool Done() const { return reply_ != nullptr || !sent_; }
    bool Sent() const { return sent_; }
    // The reply's error name, empty for a method return.
    std::string ErrorName() const;
    sd_bus_message* Reply() const { return reply_; }

private:
    static int Answered(sd_bus_message* reply, void* data, sd_bus_error*);

    sd_bus_slot* slot_ = nullptr;
    sd_bus_message* reply_ = nullptr;
    bool sent_ = false;
};

// Runs the handlers of `buses` until `done` says so or `timeoutMs` passes.
bool PumpUntil(std::initializer_list<platform::SessionBus*> buses, const std::function<bool()>& done,
               int timeoutMs = 5000);
// Runs them for `ms`, whatever happens.
void PumpFor(std::initializer_list<platform::SessionBus*> buses, int ms);

}  // namespace session_bus_test
