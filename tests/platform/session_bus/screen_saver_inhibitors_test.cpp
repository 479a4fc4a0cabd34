/*
 * Tests the org.freedesktop.ScreenSaver service over a private bus, both when it owns the name and
 * when another program does. Clients are either connections inside the test, whose calls go
 * through Call and need both ends pumped on this one thread, or InhibitHolder processes, which
 * show what happens when a real client exits or is killed. The service's callbacks fill told_ and
 * activity_, while cookies and roles are read from the service directly. SetUp must have opened
 * the connections before StartService is called.
 */
#include "platform/session_bus/screen_saver_inhibitors.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/session_bus/session_bus.h"
#include "tests/platform/session_bus/fake_desktop_services.h"
#include "tests/platform/session_bus/private_bus.h"

// Declared by hand because POSIX leaves this to the program; InhibitHolder copies the environment
// from it.
extern char** environ;

namespace {

using platform::ScreenSaverInhibitors;
using session_bus_test::AsyncCall;
using session_bus_test::PumpFor;
using session_bus_test::PumpUntil;

constexpr const char* kName = "org.freedesktop.ScreenSaver";
constexpr const char* kPath = "/org/freedesktop/ScreenSaver";

// The test helper that holds an inhibit for as long as it runs: a client
// process of its own, as a video player is.
class InhibitHolder {
public:
    // Spawns the helper with its standard output on a pipe and the private bus in its environment.
    // The helper runs on its own, so a true result says that it was launched, not that it holds an
    // inhibit yet.
    bool Start(const std::string& address, const char* path, bool release) {
        int out[2];
        if (pipe(out) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // The inherited bus address is filtered out below, as with two entries of the same name
        // the helper might find the desktop's bus instead of the test's.
        std::vector<std::string> env = {"DBUS_SESSION_BUS_ADDRESS=" + address};
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("DBUS_SESSION_BUS_ADDRESS=", 0) != 0) env.push_back(*e);
        std::vector<char*> envp;
        // These pointers lead into the strings of env, which must not grow or change from here
        // until posix_spawn has returned.
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<const char*> argv = {KXORB_HOLD_INHIBIT, "--path", path};
        if (release) argv.push_back("--release");
        argv.push_back(nullptr);
        const int r = posix_spawn(&pid_, KXORB_HOLD_INHIBIT, &actions, nullptr, const_cast<char**>(argv.data()),
                                  envp.data());
        posix_spawn_file_actions_destroy(&actions);
        // The helper has its own copy. With this one still open, Line would hang instead of seeing
        // end of file if the helper ended without printing.
        close(out[1]);
        out_ = fdopen(out[0], "r");
        return r == 0 && out_;
    }
    // The line it printed once it held the inhibit.
    std::string Line() {
        // fgets blocks until a line or end of file arrives, and the service is not pumped
        // meanwhile. Tests therefore wait for the inhibit to show up in the service before they
        // ask for the line.
        char line[128] = {};
        return out_ && std::fgets(line, sizeof line, out_) ? line : "";
    }
    // Ends it with `signal` and returns its exit status.
    int End(int signal) {
        // Makes a second End harmless, including the one in the destructor: the process was reaped
        // and its pid may belong to another by now.
        if (pid_ <= 0) return -1;
        kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        // This is the raw waitpid status: 0 for a normal exit with code 0, but 9 for a process
        // that SIGKILL ended, which is no exit code.
        return status;
    }
    ~InhibitHolder() {
        End(SIGKILL);
        if (out_) std::fclose(out_);
    }

private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
};

// Gives each test a daemon, a connection for the service and a separate one for a client, so that
// the service sees a caller with a unique name other than its own. The service is not started
// here, because one test needs a client to be there first.
class ScreenSaverInhibitorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(daemon_.Start(&error)) << error;
        ASSERT_TRUE(bus_.OpenAddress(daemon_.Address())) << bus_.Error();
        ASSERT_TRUE(client_.OpenAddress(daemon_.Address())) << client_.Error();
    }

    void StartService() {
        ScreenSaverInhibitors::Handlers handlers;
        handlers.inhibitedChanged = [this](bool inhibited) { told_.push_back(inhibited); };
        handlers.userActivity = [this] { ++activity_; };
        ASSERT_TRUE(service_.Start(bus_, handlers)) << service_.Error();
    }

    // Calls the service from `client` and waits for the reply.
    std::unique_ptr<AsyncCall> Call(platform::SessionBus& client, const char* path, const char* member,
                                    const char* types = nullptr, std::uint32_t cookie = 0) {
        // The variadic arguments must match types exactly. "ss" sends two fixed strings, any other
        // signature gets the 32-bit cookie and so has to be "u", and a null one sends no
        // arguments.
        std::unique_ptr<AsyncCall> call;
        if (types && std::string(types) == "ss") {
            call = std::make_unique<AsyncCall>(client, kName, path, kName, member, types, "test player", "video");
        } else if (types) {
            call = std::make_unique<AsyncCall>(client, kName, path, kName, member, types, cookie);
        } else {
            call = std::make_unique<AsyncCall>(client, kName, path, kName, member, nullptr);
        }
        EXPECT_TRUE(call->Sent());
        // The service answers on this same thread, so a blocking call would wait for a reply that
        // nobody is there to send. Pumping both connections lets the request in and the reply out.
        EXPECT_TRUE(PumpUntil({&bus_, &client}, [&] { return call->Done(); }));
        return call;
    }

    std::uint32_t Inhibit(platform::SessionBus& client, const char* path = kPath) {
        const auto call = Call(client, path, "Inhibit", "ss");
        std::uint32_t cookie = 0;
        EXPECT_EQ(call->ErrorName(), "");
        // Without a reply there is nothing to read, and the cookie stays 0, a value the service is
        // not expected to hand out.
        if (call->Reply()) {
            EXPECT_GE(sd_bus_message_read(call->Reply(), "u", &cookie), 0);
        }
        return cookie;
    }

    // Asks the bus daemon itself who holds the name, rather than trusting the service's own role.
    // An error reply, such as the one for a name without an owner, gives an empty string.
    std::string NameOwner() {
        AsyncCall call(client_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                       "GetNameOwner", "s", kName);
        EXPECT_TRUE(PumpUntil({&bus_, &client_}, [&] { return call.Done(); }));
        const char* owner = nullptr;
        if (call.ErrorName() != "" || sd_bus_message_read(call.Reply(), "s", &owner) < 0) return "";
        // owner points into the reply, which goes away with call; converting it to the returned
        // string copies it in time.
        return owner;
    }

    session_bus_test::PrivateBus daemon_;
    platform::SessionBus bus_;
    platform::SessionBus client_;
    ScreenSaverInhibitors service_;
    std::vector<bool> told_;
    int activity_ = 0;
};

TEST_F(ScreenSaverInhibitorsTest, TakesTheFreeNameAndServesBothPaths) {
    StartService();
    EXPECT_EQ(service_.CurrentRole(), ScreenSaverInhibitors::Role::kOwner);
    EXPECT_EQ(NameOwner(), bus_.UniqueName());
    for (const char* path : {"/org/freedesktop/ScreenSaver", "/ScreenSaver"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(service_.Inhibited());
        const std::uint32_t cookie = Inhibit(client_, path);
        EXPECT_NE(cookie, 0u);
        EXPECT_TRUE(service_.Inhibited());
        // An ASSERT, because the at() calls below would throw for a cookie that is not held.
        ASSERT_EQ(service_.Cookies().Held().count(cookie), 1u);
        EXPECT_EQ(service_.Cookies().Held().at(cookie).owner, client_.UniqueName());
        EXPECT_EQ(service_.Cookies().Held().at(cookie).application, "test player");
        EXPECT_EQ(Call(client_, path, "UnInhibit", "u", cookie)->ErrorName(), "");
        EXPECT_FALSE(service_.Inhibited());
    }
    // Two paths with one inhibit and one release each make four changes.
    EXPECT_EQ(told_, (std::vector<bool>{true, false, true, false}));
}

// An inhibit held by a live client holds until the client leaves the bus,
// whether it ends cleanly or is killed, without ever giving the cookie back.
TEST_F(ScreenSaverInhibitorsTest, LiveClientHoldsUntilItLeaves) {
    StartService();
    for (int signal : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(signal);
        InhibitHolder holder;
        ASSERT_TRUE(holder.Start(daemon_.Address(), kPath, false));
        // Pumping bus_ is enough here, as the holder is a process that runs its own connection.
        ASSERT_TRUE(PumpUntil({&bus_}, [&] { return service_.Inhibited(); }));
        EXPECT_EQ(holder.Line().rfind("inhibited ", 0), 0u);
        // Time for a wrong release to happen: the inhibit must outlast the call that made it for
        // as long as its client stays connected.
        PumpFor({&bus_}, 300);
        EXPECT_TRUE(service_.Inhibited());
        holder.End(signal);
        EXPECT_TRUE(PumpUntil({&bus_}, [&] { return !service_.Inhibited(); }, 2000));
    }
    // Two clients: one leaving leaves the other's inhibit in place.
    InhibitHolder first;
    InhibitHolder second;
    ASSERT_TRUE(first.Start(daemon_.Address(), kPath, false));
    ASSERT_TRUE(second.Start(daemon_.Address(), "/ScreenSaver", false));
    // Counts cookies rather than asking Inhibited(), which would already be true with the first
    // holder alone.
    ASSERT_TRUE(PumpUntil({&bus_}, [&] { return service_.Cookies().Held().size() == 2; }));
    first.End(SIGTERM);
    ASSERT_TRUE(PumpUntil({&bus_}, [&] { return service_.Cookies().Held().size() == 1; }));
    PumpFor({&bus_}, 100);
    EXPECT_TRUE(service_.Inhibited());
    second.End(SIGTERM);
    EXPECT_TRUE(PumpUntil({&bus_}, [&] { return !service_.Inhibited(); }, 2000));
}

TEST_F(ScreenSaverInhibitorsTest, HolderThatReleasesGivesItBack) {
    StartService();
    InhibitHolder holder;
    ASSERT_TRUE(holder.Start(daemon_.Address(), "/ScreenSaver", true));
    ASSERT_TRUE(PumpUntil({&bus_}, [&] { return service_.Inhibited(); }));
    EXPECT_EQ(holder.Line().rfind("inhibited ", 0), 0u);
    // It gives the cookie back while the test runs the service, then ends.
    std::thread ender([&holder] { EXPECT_EQ(holder.End(SIGTERM), 0); });
    // End blocks in waitpid until the helper has exited, and the helper's UnInhibit is handled
    // only while bus_ is pumped. Doing both on one thread would leave the call unanswered, so the
    // other thread ends the helper while this one serves it.
    EXPECT_TRUE(PumpUntil({&bus_}, [&] { return !service_.Inhibited(); }, 3000));
    ender.join();
}

// A holder started before the service waits for it rather than failing.
TEST_F(ScreenSaverInhibitorsTest, HolderWaitsForTheService) {
    InhibitHolder holder;
    ASSERT_TRUE(holder.Start(daemon_.Address(), kPath, false));
    // The name has no owner during these 300 ms, so a holder that gave up on its first failed call
    // would be gone before the service starts.
    PumpFor({&bus_}, 300);
    StartService();
    EXPECT_TRUE(PumpUntil({&bus_}, [&] { return service_.Inhibited(); }));
    EXPECT_EQ(holder.Line().rfind("inhibited ", 0), 0u);
}

TEST_F(ScreenSaverInhibitorsTest, OnlyTheOwnerGivesACookieBack) {
    StartService();
    platform::SessionBus other;
    ASSERT_TRUE(other.OpenAddress(daemon_.Address())) << other.Error();
    const std::uint32_t cookie = Inhibit(client_);
    EXPECT_EQ(Call(other, kPath, "UnInhibit", "u", cookie)->ErrorName(), "org.freedesktop.DBus.Error.AccessDenied");
    EXPECT_TRUE(service_.Inhibited());
    // A cookie nobody holds is already given back.
    EXPECT_EQ(Call(other, kPath, "UnInhibit", "u", cookie + 1000)->ErrorName(), "");
    EXPECT_TRUE(service_.Inhibited());
    EXPECT_EQ(Call(client_, kPath, "UnInhibit", "u", cookie)->ErrorName(), "");
    EXPECT_FALSE(service_.Inhibited());
}

// A second claimant, polite or not, leaves the name where it is.
TEST_F(ScreenSaverInhibitorsTest, SecondOwnerAttemptLeavesTheFirst) {
    StartService();
    platform::SessionBus secondBus;
    ASSERT_TRUE(secondBus.OpenAddress(daemon_.Address())) << secondBus.Error();
    ScreenSaverInhibitors second;
    // Finding the name taken is no failure: Start succeeds and the role tells the difference. The
    // empty handlers show that callbacks are optional.
    ASSERT_TRUE(second.Start(secondBus, {})) << second.Error();
    EXPECT_EQ(second.CurrentRole(), ScreenSaverInhibitors::Role::kElsewhere);

    // The bus replaces an owner only if that owner agreed to it when it took the name. -EEXIST
    // therefore shows that the service did not allow replacement.
    EXPECT_EQ(sd_bus_request_name(client_.Raw(), kName, SD_BUS_NAME_REPLACE_EXISTING), -EEXIST);
    EXPECT_EQ(NameOwner(), bus_.UniqueName());
    EXPECT_EQ(service_.CurrentRole(), ScreenSaverInhibitors::Role::kOwner);

    // Inhibits go to the owner, and the other one serves nothing.
    Inhibit(client_);
    EXPECT_TRUE(service_.Inhibited());
    EXPECT_FALSE(second.Inhibited());
    // Addressing the unique name goes around the well-known name and reaches the second instance
    // itself. It must answer with an error, as a cookie handed out here would be held by an
    // instance that does not own the name.
    AsyncCall direct(client_, secondBus.UniqueName().c_str(), kPath, kName, "Inhibit", "ss", "sneaky", "direct");
    ASSERT_TRUE(PumpUntil({&bus_, &secondBus, &client_}, [&] { return direct.Done(); }));
    EXPECT_NE(direct.ErrorName(), "");
    EXPECT_FALSE(second.Inhibited());
}

// With another program serving the name, the session's power manager is
// asked; when that program leaves, the name is taken.
TEST_F(ScreenSaverInhibitorsTest, ElsewhereAsksThePowerManagerAndTakesOverWhenFree) {
    // service_ plays the other program here: it holds the name before the second instance starts.
    StartService();
    session_bus_test::FakePowerManager power;
    ASSERT_TRUE(power.Start(daemon_.Address()));
    power.Set(true);

    platform::SessionBus secondBus;
    ASSERT_TRUE(secondBus.OpenAddress(daemon_.Address())) << secondBus.Error();
    std::vector<bool> secondTold;
    ScreenSaverInhibitors second;
    ScreenSaverInhibitors::Handlers handlers;
    handlers.inhibitedChanged = [&secondTold](bool inhibited) { secondTold.push_back(inhibited); };
    ASSERT_TRUE(second.Start(secondBus, handlers)) << second.Error();
    EXPECT_EQ(second.CurrentRole(), ScreenSaverInhibitors::Role::kElsewhere);
    // Nothing has been pumped since Start, so the power manager's state must have been read during
    // it.
    EXPECT_TRUE(second.Inhibited());

    power.Set(false);
    ASSERT_TRUE(PumpUntil({&secondBus}, [&] { return !second.Inhibited(); }));
    power.Set(true);
    ASSERT_TRUE(PumpUntil({&secondBus}, [&] { return second.Inhibited(); }));

    // Closing the connection makes the daemon drop whatever name it still held. bus_ is left out
    // of the pumps from here on.
    service_.Stop();
    bus_.Close();
    ASSERT_TRUE(PumpUntil({&secondBus}, [&] { return second.CurrentRole() == ScreenSaverInhibitors::Role::kOwner; }));
    // The power manager still reports true at this point, so false proves that the answer now
    // comes from the instance's own, still empty, set of cookies.
    EXPECT_FALSE(second.Inhibited()) << "the power manager is not asked once the name is ours";
    AsyncCall call(client_, kName, kPath, kName, "Inhibit", "ss", "player", "video");
    ASSERT_TRUE(PumpUntil({&secondBus, &client_}, [&] { return call.Done(); }));
    EXPECT_EQ(call.ErrorName(), "");
    EXPECT_TRUE(second.Inhibited());
}

// On KDE the inhibits browsers ask for become PowerDevil's "change screen
// settings" inhibitions; one that only keeps the session from suspending
// does not keep the saver away.
TEST_F(ScreenSaverInhibitorsTest, ElsewhereAsksKdePolicyAgent) {
    constexpr std::uint32_t kInterruptSession = 1;
    constexpr std::uint32_t kChangeScreenSettings = 4;
    StartService();
    session_bus_test::FakeKdePolicyAgent agent;
    ASSERT_TRUE(agent.Start(daemon_.Address()));
    agent.Hold(kChangeScreenSettings);

    platform::SessionBus secondBus;
    ASSERT_TRUE(secondBus.OpenAddress(daemon_.Address())) << secondBus.Error();
    ScreenSaverInhibitors second;
    ASSERT_TRUE(second.Start(secondBus, {})) << second.Error();
    ASSERT_EQ(second.CurrentRole(), ScreenSaverInhibitors::Role::kElsewhere);
    EXPECT_TRUE(second.Inhibited());

    agent.Hold(kInterruptSession);
    ASSERT_TRUE(PumpUntil({&secondBus}, [&] { return !second.Inhibited(); }));
    // 1 | 4 = 5: the session bit beside it must not hide the screen bit.
    agent.Hold(kInterruptSession | kChangeScreenSettings);
    ASSERT_TRUE(PumpUntil({&secondBus}, [&] { return second.Inhibited(); }));
    // An agent that leaves while holding the screen bit can no longer report a release, so its
    // departure has to count as one.
    agent.Stop();
    EXPECT_TRUE(PumpUntil({&secondBus}, [&] { return !second.Inhibited(); }));
}

TEST_F(ScreenSaverInhibitorsTest, ActivityAndActive) {
    StartService();
    EXPECT_EQ(Call(client_, "/ScreenSaver", "SimulateUserActivity")->ErrorName(), "");
    EXPECT_EQ(activity_, 1);

    // Starts as neither 0 nor 1, so the first wait cannot succeed before a signal has arrived.
    int changedTo = -1;
    sd_bus_slot* match = nullptr;
    ASSERT_GE(sd_bus_match_signal(
                  client_.Raw(), &match, nullptr, kPath, kName, "ActiveChanged",
                  [](sd_bus_message* m, void* data, sd_bus_error*) {
                      // sd-bus stores a "b" as an int, so the target must be an int; a bool would
                      // be too small for the write.
                      return sd_bus_message_read(m, "b", static_cast<int*>(data));
                  },
                  &changedTo),
              0);
    for (bool active : {true, false}) {
        SCOPED_TRACE(active);
        service_.SetActive(active);
        ASSERT_TRUE(PumpUntil({&bus_, &client_}, [&] { return changedTo == active; }));
        // The signal tells listeners of the change, and this asks for the state afterwards; both
        // must agree.
        const auto call = Call(client_, kPath, "GetActive");
        int answer = -1;
        ASSERT_EQ(call->ErrorName(), "");
        ASSERT_GE(sd_bus_message_read(call->Reply(), "b", &answer), 0);
        EXPECT_EQ(answer, active);
    }
    // Ends the match while changedTo still exists. The client connection outlives this function
    // and would otherwise keep a pointer to it.
    sd_bus_slot_unref(match);
}

}  // namespace
