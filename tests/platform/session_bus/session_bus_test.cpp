/*
 * Exercises the connection wrapper through its whole life: refused for want of an address, failing
 * to connect, idle, and cut off by the daemon. Tests that need a bus start a PrivateBus. Open()
 * takes its address from the environment, which ScopedBusAddress changes for the length of a test,
 * while OpenAddress() is handed one directly.
 */
#include "platform/session_bus/session_bus.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <poll.h>

#include "tests/platform/session_bus/private_bus.h"

namespace {

using session_bus_test::PrivateBus;
using session_bus_test::PumpUntil;

// Sets or clears DBUS_SESSION_BUS_ADDRESS for one test and puts it back.
class ScopedBusAddress {
public:
    explicit ScopedBusAddress(const char* value) {
        const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        had_ = old != nullptr;
        // Copied at once, as the setenv or unsetenv below may invalidate the string getenv
        // returned.
        if (had_) old_ = old;
        // Null removes the variable, while an empty string leaves it set but empty; the two are
        // separate cases.
        if (value) {
            setenv("DBUS_SESSION_BUS_ADDRESS", value, 1);
        } else {
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
    }
    ~ScopedBusAddress() {
        if (had_) {
            setenv("DBUS_SESSION_BUS_ADDRESS", old_.c_str(), 1);
        } else {
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
    }

private:
    bool had_ = false;
    std::string old_;
};

// Without an address there is no bus: none is started, none is guessed.
TEST(SessionBus, NoAddressIsNoSessionBus) {
    // The cast gives both entries one type; a bare nullptr beside a string literal would not
    // deduce.
    for (const char* address : {static_cast<const char*>(nullptr), ""}) {
        SCOPED_TRACE(address ? "empty address" : "no address");
        ScopedBusAddress scoped(address);
        platform::SessionBus bus;
        EXPECT_FALSE(bus.Open());
        EXPECT_EQ(bus.Error(), "no session bus (DBUS_SESSION_BUS_ADDRESS is not set)");
        EXPECT_FALSE(bus.IsOpen());
        EXPECT_EQ(bus.Fd(), -1);
        EXPECT_FALSE(bus.Process());
    }
}

TEST(SessionBus, AddressLeadingNowhereIsOneLine) {
    // A well-formed address without a socket behind it, a string with no transport, and a
    // transport with no path.
    for (const char* address : {"unix:path=/nonexistent/kxorb/bus", "not-an-address", "unix:"}) {
        SCOPED_TRACE(address);
        platform::SessionBus bus;
        EXPECT_FALSE(bus.OpenAddress(address));
        EXPECT_NE(bus.Error().find("session bus: cannot connect to "), std::string::npos) << bus.Error();
        EXPECT_EQ(bus.Error().find('\n'), std::string::npos);
        EXPECT_FALSE(bus.IsOpen());
    }
}

// Connected and settled, the connection asks to be woken only by the bus:
// no timeout, so a resident waiting on it costs nothing.
TEST(SessionBus, SettledConnectionWaitsOnlyForTheBus) {
    PrivateBus daemon;
    std::string error;
    ASSERT_TRUE(daemon.Start(&error)) << error;
    ScopedBusAddress scoped(daemon.Address().c_str());
    platform::SessionBus bus;
    ASSERT_TRUE(bus.Open()) << bus.Error();
    EXPECT_EQ(bus.UniqueName().rfind(':', 0), 0u) << bus.UniqueName();
    // Handles what connecting left behind, so that the values below describe an idle connection.
    ASSERT_TRUE(bus.Process());
    EXPECT_GE(bus.Fd(), 0);
    EXPECT_TRUE(bus.Events() & POLLIN);
    // To poll(), -1 means no time limit.
    EXPECT_EQ(bus.PollTimeoutMs(), -1);
}

TEST(SessionBus, BusGoingAwayIsReported) {
    PrivateBus daemon;
    std::string error;
    ASSERT_TRUE(daemon.Start(&error)) << error;
    platform::SessionBus bus;
    ASSERT_TRUE(bus.OpenAddress(daemon.Address())) << bus.Error();
    ASSERT_TRUE(bus.Process());
    // Returns after the daemon has been reaped, so its end of the socket is closed before the
    // pumping starts.
    daemon.Stop();
    EXPECT_TRUE(PumpUntil({&bus}, [&] { return !bus.IsOpen(); }));
    EXPECT_EQ(bus.Error(), "the session bus went away");
    // A closed connection must not hand out its old descriptor, whose number the process may reuse
    // for something else.
    EXPECT_EQ(bus.Fd(), -1);
    EXPECT_FALSE(bus.Process());
}

}  // namespace
