#include "platform/session_bus/gnome_idle_monitor.h"

#include <gtest/gtest.h>
#include <memory>

#include "platform/session_bus/session_bus.h"
#include "tests/platform/session_bus/fake_desktop_services.h"
#include "tests/platform/session_bus/private_bus.h"

namespace {

using session_bus_test::FakeIdleMonitor;
using session_bus_test::PumpFor;
using session_bus_test::PumpUntil;

class GnomeIdleMonitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(daemon_.Start(&error)) << error;
        ASSERT_TRUE(bus_.OpenAddress(daemon_.Address())) << bus_.Error();
    }

    // Starts the monitor under test on a running fake, counting its news.
    void StartMonitor(std::uint64_t intervalMs) {
        ASSERT_TRUE(fake_.Start(daemon_.Address()));
        platform::GnomeIdleMonitor::Handlers handlers;
        handlers.idle = [this] { ++idleCount_; };
        handlers.active = [this] { ++activeCount_; };
        ASSERT_TRUE(monitor_.Start(bus_, intervalMs, handlers)) << monitor_.Error();
    }

    session_bus_test::PrivateBus daemon_;
    platform::SessionBus bus_;
    FakeIdleMonitor fake_;
    platform::GnomeIdleMonitor monitor_;
    int idleCount_ = 0;
    int activeCount_ = 0;
};

TEST_F(GnomeIdleMonitorTest, NoMonitorIsNoIdleSource) {
    EXPECT_FALSE(platform::GnomeIdleMonitor::Present(bus_));
    EXPECT_FALSE(monitor_.Start(bus_, 1000, {}));
    EXPECT_EQ(monitor_.Error(), "GNOME's idle monitor (org.gnome.Mutter.IdleMonitor) is not on the session bus");
}

// Idle after the interval, active at the next input, and round again: the
// cycle the resident goes through each time the saver starts and ends.
TEST_F(GnomeIdleMonitorTest, IdleThenActiveAndRoundAgain) {
    StartMonitor(3000);
    EXPECT_TRUE(platform::GnomeIdleMonitor::Present(bus_));
    EXPECT_EQ(fake_.IdleWatches(), 1);
    EXPECT_FALSE(monitor_.Idle());

    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        fake_.BecomeIdle(2999);
        PumpFor({&bus_}, 150);
        EXPECT_EQ(idleCount_, round - 1) << "idle before the interval";

        fake_.BecomeIdle(3000);
        ASSERT_TRUE(PumpUntil({&bus_}, [&] { return idleCount_ == round; }));
        EXPECT_TRUE(monitor_.Idle());
        // Waiting for input now, and only for input: no idle watch is left to
        // fire again while the saver runs.
        ASSERT_TRUE(PumpUntil({&bus_}, [&] { return fake_.ActiveWatches() == 1 && fake_.IdleWatches() == 0; }));
        fake_.BecomeIdle(60000);
        PumpFor({&bus_}, 100);
        EXPECT_EQ(idleCount_, round);

        fake_.Input();
        ASSERT_TRUE(PumpUntil({&bus_}, [&] { return activeCount_ == round; }));
        EXPECT_FALSE(monitor_.Idle());
        ASSERT_TRUE(PumpUntil({&bus_}, [&] { return fake_.IdleWatches() == 1 && fake_.ActiveWatches() == 0; }));
    }
}

// A WatchFired from anyone but the monitor itself changes nothing.
TEST_F(GnomeIdleMonitorTest, LookAlikeSignalIsIgnored) {
    StartMonitor(1000);
    platform::SessionBus other;
    ASSERT_TRUE(other.OpenAddress(daemon_.Address())) << other.Error();
    for (std::uint32_t id = 1; id <= 3; ++id) {
        sd_bus_message* signal = nullptr;
        ASSERT_GE(sd_bus_message_new_signal(other.Raw(), &signal, "/org/gnome/Mutter/IdleMonitor/Core",
                                            "org.gnome.Mutter.IdleMonitor", "WatchFired"),
                  0);
        sd_bus_message_set_destination(signal, bus_.UniqueName().c_str());
        sd_bus_message_append(signal, "u", id);
        EXPECT_GE(sd_bus_send(other.Raw(), signal, nullptr), 0);
        sd_bus_message_unref(signal);
    }
    PumpFor({&bus_, &other}, 200);
    EXPECT_EQ(idleCount_, 0);
    EXPECT_FALSE(monitor_.Idle());

    fake_.BecomeIdle(1000);
    EXPECT_TRUE(PumpUntil({&bus_}, [&] { return idleCount_ == 1; }));
}

// Mutter restarting takes its watches with it: a new one is set on the new
// monitor, which then reports idle as before.
TEST_F(GnomeIdleMonitorTest, MonitorRestartIsFollowed) {
    StartMonitor(2000);
    fake_.Stop();
    PumpFor({&bus_}, 100);

    FakeIdleMonitor restarted;
    ASSERT_TRUE(restarted.Start(daemon_.Address()));
    ASSERT_TRUE(PumpUntil({&bus_}, [&] { return restarted.IdleWatches() == 1; }));
    restarted.BecomeIdle(2000);
    EXPECT_TRUE(PumpUntil({&bus_}, [&] { return idleCount_ == 1; }));
}

// Stopping leaves no watch behind on Mutter, also one whose id is still on
// its way when the monitor stops.
TEST_F(GnomeIdleMonitorTest, StopRemovesTheWatches) {
    ASSERT_TRUE(fake_.Start(daemon_.Address()));
    for (bool waitForId : {false, true}) {
        SCOPED_TRACE(waitForId ? "id known" : "id on its way");
        idleCount_ = 0;
        activeCount_ = 0;
        platform::GnomeIdleMonitor::Handlers handlers;
        handlers.idle = [this] { ++idleCount_; };
        handlers.active = [this] { ++activeCount_; };
        ASSERT_TRUE(monitor_.Start(bus_, 2000, handlers)) << monitor_.Error();
        fake_.BecomeIdle(2000);
        ASSERT_TRUE(PumpUntil({&bus_}, [&] { return idleCount_ == 1; }));
        if (waitForId) PumpFor({&bus_}, 100);
        monitor_.Stop();
        EXPECT_TRUE(PumpUntil({&bus_}, [&] { return fake_.IdleWatches() == 0 && fake_.ActiveWatches() == 0; }));
        fake_.Input();
        PumpFor({&bus_}, 100);
        EXPECT_EQ(activeCount_, 0);
    }
}

}  // namespace
