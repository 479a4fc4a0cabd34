#pragma once

#include <cstdint>
#include <string>

struct sd_bus;

namespace platform {

// The connection to the user's session bus, made for a program that sleeps
// in poll(): wait on Fd() for Events() at most PollTimeoutMs(), then call
// Process(), which runs every handler the other session-bus classes put on
// this connection (their signals, method calls and replies). Ask Events()
// and PollTimeoutMs() anew before each wait: they change as messages queue.
class SessionBus {
public:
    SessionBus() = default;
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // Connects to the bus DBUS_SESSION_BUS_ADDRESS names. With no address
    // set it fails with "no session bus": it never starts a bus of its own.
    // On failure Error() says why in one line.
    bool Open();
    // Connects to `address` (a D-Bus address such as "unix:path=/run/…").
    bool OpenAddress(const std::string& address);
    void Close();
    bool IsOpen() const { return bus_ != nullptr; }

    int Fd() const;
    short Events() const;  // poll() events to wait for (POLLIN, POLLOUT)
    // How long poll() may wait before Process() must run: -1 for as long as
    // it likes, else milliseconds (rounded up), 0 when work is already due.
    int PollTimeoutMs() const;
    // Handles all that has arrived or fallen due. False once the connection
    // is gone (the bus ended, or an I/O error); Error() then says so, and the
    // connection is closed.
    bool Process();

    // This connection's unique name on the bus (":1.42").
    std::string UniqueName() const;
    const std::string& Error() const { return error_; }

    // The connection itself, for the classes built on it.
    sd_bus* Raw() const { return bus_; }

private:
    bool Start(sd_bus* bus, const std::string& address);

    sd_bus* bus_ = nullptr;
    std::string error_;
};

}  // namespace platform
