/*
 * Checks the GNOME inhibitor watcher against a fake session manager on a private dbus-daemon.
 * Tests change inhibitors through fake_, then pump bus_ so that the watcher can handle what the
 * fake announced. Each value passed to the callback is appended to told_, so a test can check the
 * exact sequence of changes as well as the current state.
 */
#include "platform/session_bus/gnome_session_inhibitors.h"

#include <gtest/gtest.h>
#include <vector>

#include "platform/session_bus/session_bus.h"
#include "tests/platform/session_bus/fake_desktop_services.h"
#include "tests/platform/session_bus/private_bus.h"

namespace {

using session_bus_test::FakeSessionManager;
using session_bus_test::PumpFor;
using session_bus_test::PumpUntil;

// gnome-session's inhibit flags.
constexpr std::uint32_t kLogout = 1;
constexpr std::uint32_t kSuspend = 4;
constexpr std::uint32_t kIdle = 8;

class GnomeSessionInhibitorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(daemon_.Start(&error)) << error;
        ASSERT_TRUE(bus_.OpenAddress(daemon_.Address())) << bus_.Error();
    }

    bool StartInhibitors() {
        const bool started = inhibitors_.Start(bus_, [this](bool inhibited) { told_.push_back(inhibited); });
        EXPECT_TRUE(started) << inhibitors_.Error();
        return started;
    }

    // Members are destroyed from the bottom up: inhibitors_ goes before the bus_ it was started
    // on, and the daemon outlives both.
    session_bus_test::PrivateBus daemon_;
    platform::SessionBus bus_;
    FakeSessionManager fake_;
    platform::GnomeSessionInhibitors inhibitors_;
    std::vector<bool> told_;
};

TEST_F(GnomeSessionInhibitorsTest, NoSessionManager) {
    EXPECT_FALSE(inhibitors_.Start(bus_, nullptr));
    EXPECT_EQ(inhibitors_.Error(), "GNOME's session manager (org.gnome.SessionManager) is not on the session bus");
    EXPECT_FALSE(inhibitors_.Inhibited());
}

// Only the idle flag holds the saver off, whatever else an inhibitor holds.
TEST_F(GnomeSessionInhibitorsTest, IdleFlagAtStart) {
    struct Case {
        std::uint32_t flags;
        bool inhibited;
    };
    // The second case is 8 | 4 | 1 = 13, which contains the idle bit 8; the last is 1 | 4 = 5,
    // which does not.
    const Case cases[] = {
        {kIdle, true},
        {kIdle | kSuspend | kLogout, true},
        {kSuspend, false},
        {kLogout | kSuspend, false},
    };
    ASSERT_TRUE(fake_.Start(daemon_.Address()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // The inhibitor exists before the watcher starts and nothing is pumped before the check,
        // so the state must already be right when Start returns.
        const std::uint32_t id = fake_.Add(c.flags);
        ASSERT_TRUE(StartInhibitors());
        EXPECT_EQ(inhibitors_.Inhibited(), c.inhibited);
        inhibitors_.Stop();
        fake_.Remove(id);
    }
}

TEST_F(GnomeSessionInhibitorsTest, FollowsInhibitorsBothWays) {
    ASSERT_TRUE(fake_.Start(daemon_.Address()));
    ASSERT_TRUE(StartInhibitors());
    EXPECT_FALSE(inhibitors_.Inhibited());

    const std::uint32_t video = fake_.Add(kIdle);
    ASSERT_TRUE(PumpUntil({&bus_}, [&] { return inhibitors_.Inhibited(); }));
    const std::uint32_t logout = fake_.Add(kLogout);
    fake_.Remove(video);
    ASSERT_TRUE(PumpUntil({&bus_}, [&] { return !inhibitors_.Inhibited(); }));
    // Signals about the logout inhibitor may still be on their way. The extra 100 ms lets a wrong
    // late change show up before told_ is compared.
    PumpFor({&bus_}, 100);
    EXPECT_FALSE(inhibitors_.Inhibited()) << "a logout inhibitor holds idle";
    EXPECT_EQ(told_, (std::vector<bool>{true, false}));

    // A change announced only through InhibitedActions counts as well.
    fake_.SetQuietly(logout, kLogout | kIdle);
    ASSERT_TRUE(PumpUntil({&bus_}, [&] { return inhibitors_.Inhibited(); }));
    EXPECT_EQ(told_, (std::vector<bool>{true, false, true}));
}

TEST_F(GnomeSessionInhibitorsTest, SessionManagerLeavingReleases) {
    ASSERT_TRUE(fake_.Start(daemon_.Address()));
    fake_.Add(kIdle);
    ASSERT_TRUE(StartInhibitors());
    EXPECT_TRUE(inhibitors_.Inhibited());
    fake_.Stop();
    EXPECT_TRUE(PumpUntil({&bus_}, [&] { return !inhibitors_.Inhibited(); }));
    // Start found the idle inhibitor already in place and made no callback for it, so the release
    // is the one entry.
    EXPECT_EQ(told_, (std::vector<bool>{false}));
}

}  // namespace
