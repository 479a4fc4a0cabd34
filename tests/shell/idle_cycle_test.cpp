/*
 * Drives IdleCycle with scripted events and checks the action each one gives back. Times are plain
 * arguments of the calls, so nothing here waits on a clock. Each step goes through Apply, which
 * makes the matching call on the script's cycle, and then through Say, which turns the returned
 * flags into the word the step expects. A second test asks for the next deadline between such
 * calls and hands that moment back through TimePassed to see the action come due.
 */
#include "shell/idle_cycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shell {
namespace {

// The times in the scripts are worked out from these two values, so a change here means new
// numbers there. A release at 10000 makes the saver due at 13000, and a saver that started at 3500
// makes the lock due at 5500.
constexpr std::int64_t kWait = 3000;
constexpr std::int64_t kLockAfter = 2000;

// A script of events, each with its time, and the actions it must give:
// "start", "stop", "lock" or "" for none.
enum class Event { kIdle, kActive, kInhibit, kRelease, kActivity, kStarted, kEnded, kLocked, kLockFailed, kTime };

// Steps run in list order, also when two share a time: at 10000 a script can let time pass while
// still inhibited and then release the inhibit at the same moment.
struct Step {
    std::int64_t at;
    Event event;
    const char* expect;
};

// The words are joined with nothing between them, so two actions from one event give a text such
// as "stoplock", which no step expects. An action too many therefore fails just as a missing one
// does.
std::string Say(const IdleActions& a) {
    std::string said;
    if (a.startSaver) said += "start";
    if (a.stopSaver) said += "stop";
    if (a.runLockCommand) said += "lock";
    return said;
}

// Passes the step's own time on as the cycle's present. Inhibit and release are one call with a
// different flag, and so are the two ends of the lock command, where true stands for a lock that
// worked.
IdleActions Apply(IdleCycle& cycle, const Step& step) {
    switch (step.event) {
        case Event::kIdle: return cycle.Idle(step.at);
        case Event::kActive: return cycle.Active(step.at);
        case Event::kInhibit: return cycle.Inhibited(true, step.at);
        case Event::kRelease: return cycle.Inhibited(false, step.at);
        case Event::kActivity: return cycle.UserActivity(step.at);
        case Event::kStarted: return cycle.SaverStarted(step.at);
        case Event::kEnded: return cycle.SaverEnded(step.at);
        case Event::kLocked: return cycle.LockCommandEnded(true, step.at);
        case Event::kLockFailed: return cycle.LockCommandEnded(false, step.at);
        case Event::kTime: return cycle.TimePassed(step.at);
    }
    // Each enumerator returns from the switch, so this only gives the function a value on the path
    // after it.
    return {};
}

struct Script {
    const char* name;
    bool lock;
    std::vector<Step> steps;
};

// In the script where the lock runs, the saver starts at 3500, so 5499 gives nothing and 5500
// gives "lock". At 5600 the command is still out and must not be given again. Its success at 5700
// gives "stop", and by 30000 nothing has started again, because no new input or idle came in.
TEST(IdleCycle, FollowsItsRules) {
    const Script scripts[] = {
        // Idle starts the saver; input ends it by itself, and the next idle
        // starts it again.
        {"idle, input, idle",
         false,
         {{3000, Event::kIdle, "start"},
          {3100, Event::kStarted, ""},
          {9000, Event::kActive, ""},
          {9050, Event::kEnded, ""},
          {12000, Event::kIdle, "start"}}},
        {"the saver's end seen before the input",
         false,
         {{3000, Event::kIdle, "start"}, {3100, Event::kStarted, ""}, {9000, Event::kEnded, ""},
          {9001, Event::kActive, ""}, {12001, Event::kIdle, "start"}}},

        // Inhibits.
        {"inhibited before idle: no saver; released: a whole wait from then",
         false,
         {{0, Event::kInhibit, ""},
          {3000, Event::kIdle, ""},
          {10000, Event::kTime, ""},
          {10000, Event::kRelease, ""},
          {12999, Event::kTime, ""},
          {13000, Event::kTime, "start"}}},
        {"input during the wait after a release",
         false,
         {{0, Event::kInhibit, ""},
          {3000, Event::kIdle, ""},
          {5000, Event::kRelease, ""},
          {6000, Event::kActive, ""},
          {8000, Event::kTime, ""},
          {9000, Event::kIdle, "start"}}},
        {"inhibited again during the wait after a release",
         false,
         {{0, Event::kInhibit, ""}, {3000, Event::kIdle, ""}, {5000, Event::kRelease, ""},
          {6000, Event::kInhibit, ""}, {8000, Event::kTime, ""}, {20000, Event::kTime, ""}}},
        {"released while the user is active: the idle source decides",
         false,
         {{0, Event::kInhibit, ""}, {1000, Event::kRelease, ""}, {4000, Event::kTime, ""},
          {4000, Event::kIdle, "start"}}},
        {"an inhibit while the saver runs leaves it running",
         true,
         {{3000, Event::kIdle, "start"},
          {3100, Event::kStarted, ""},
          {4000, Event::kInhibit, ""},
          {5100, Event::kTime, "lock"},
          {5200, Event::kLocked, "stop"}}},

        // Activity a program reports.
        {"simulated activity ends the saver and the wait starts over",
         false,
         {{3000, Event::kIdle, "start"},
          {3100, Event::kStarted, ""},
          {5000, Event::kActivity, "stop"},
          {5050, Event::kEnded, ""},
          {7999, Event::kTime, ""},
          {8000, Event::kTime, "start"}}},
        {"simulated activity while idle and inhibited",
         false,
         {{0, Event::kInhibit, ""}, {3000, Event::kIdle, ""}, {4000, Event::kActivity, ""}, {7000, Event::kTime, ""}}},
        {"simulated activity while the user is active",
         false,
         {{1000, Event::kActivity, ""}, {4000, Event::kTime, ""}, {4000, Event::kIdle, "start"}}},

        // A saver that ends by itself.
        {"a saver that fails is tried again after input and a wait, not at once",
         false,
         {{3000, Event::kIdle, "start"},
          {3010, Event::kEnded, ""},
          {6010, Event::kTime, ""},
          {6010, Event::kRelease, ""},
          {60000, Event::kTime, ""},
          {60000, Event::kActive, ""},
          {63000, Event::kIdle, "start"}}},
        {"an idle source that says idle twice starts one saver",
         false,
         {{3000, Event::kIdle, "start"}, {3001, Event::kIdle, ""}, {3100, Event::kStarted, ""},
          {3200, Event::kIdle, ""}}},

        // The lock.
        {"the lock runs once the saver has run its time, then the saver stops",
         true,
         {{3000, Event::kIdle, "start"},
          {3500, Event::kStarted, ""},
          {5499, Event::kTime, ""},
          {5500, Event::kTime, "lock"},
          {5600, Event::kTime, ""},
          {5700, Event::kLocked, "stop"},
          {5750, Event::kEnded, ""},
          {30000, Event::kTime, ""}}},
        {"a failed lock leaves the saver running and does not run again",
         true,
         {{3000, Event::kIdle, "start"},
          {3000, Event::kStarted, ""},
          {5000, Event::kTime, "lock"},
          {5100, Event::kLockFailed, ""},
          {9000, Event::kTime, ""},
          {9000, Event::kActive, ""},
          {9010, Event::kEnded, ""},
          {12000, Event::kIdle, "start"},
          {12000, Event::kStarted, ""},
          {14000, Event::kTime, "lock"}}},
        {"input before the lock's time: no lock",
         true,
         {{3000, Event::kIdle, "start"},
          {3000, Event::kStarted, ""},
          {4000, Event::kActive, ""},
          {4010, Event::kEnded, ""},
          {5000, Event::kTime, ""},
          {9000, Event::kTime, ""}}},
        {"the saver ended while the lock command ran",
         true,
         {{3000, Event::kIdle, "start"}, {3000, Event::kStarted, ""}, {5000, Event::kTime, "lock"},
          {5100, Event::kEnded, ""}, {5200, Event::kLocked, ""}}},
        {"no lock without a lock time",
         false,
         {{3000, Event::kIdle, "start"}, {3000, Event::kStarted, ""}, {100000, Event::kTime, ""}}},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.name);
        // Each script gets a cycle of its own, so no state leaks from one to the next. With no
        // lock time the cycle must never ask for the lock, however long the saver runs.
        IdleCycle cycle(kWait, script.lock ? std::optional<std::int64_t>(kLockAfter) : std::nullopt);
        for (std::size_t i = 0; i < script.steps.size(); ++i) {
            // Steps count from 0 here. A mismatch doesn't stop the script, and later steps build
            // on the state left by earlier ones, so the first failure reported is the one to look
            // at.
            SCOPED_TRACE("step " + std::to_string(i) + " at " + std::to_string(script.steps[i].at));
            EXPECT_EQ(Say(Apply(cycle, script.steps[i])), script.steps[i].expect);
        }
    }
}

// The resident sleeps until NextDeadline: a deadline that is missing or late
// would hold the saver back, one that is early but gives nothing is a wasted
// wake-up at worst; one that stays due would be a busy loop.
TEST(IdleCycle, DeadlinesAreTheMomentsThatAct) {
    // A lock time is set, so where no deadline is expected below, the reason is the state of the
    // cycle and not a lock that is switched off.
    IdleCycle cycle(kWait, kLockAfter);
    EXPECT_FALSE(cycle.NextDeadline());
    cycle.Inhibited(true, 0);
    // Idle comes while the inhibit is held: no saver is due, and so there is no moment to wake
    // for.
    cycle.Idle(3000);
    EXPECT_FALSE(cycle.NextDeadline());
    // The user is already idle, so the whole wait counts from the release: 5000 + 3000 = 8000.
    cycle.Inhibited(false, 5000);
    ASSERT_TRUE(cycle.NextDeadline());
    EXPECT_EQ(*cycle.NextDeadline(), 8000);
    // Starting the saver uses the deadline up. The next one can't be known until SaverStarted
    // tells when the saver really runs.
    EXPECT_TRUE(cycle.TimePassed(8000).startSaver);
    EXPECT_FALSE(cycle.NextDeadline()) << "no lock deadline before the saver runs";
    // The lock's time counts from this report and not from the request at 8000: 8200 + 2000 =
    // 10200.
    cycle.SaverStarted(8200);
    ASSERT_TRUE(cycle.NextDeadline());
    EXPECT_EQ(*cycle.NextDeadline(), 10200);
    // The deadline goes as soon as the command is handed out, not when it ends. Left in place, it
    // would stay in the past for as long as the command runs.
    EXPECT_TRUE(cycle.TimePassed(10200).runLockCommand);
    EXPECT_FALSE(cycle.NextDeadline()) << "a lock command that runs long is no reason to wake";
    // A failed lock sets no new deadline, so it isn't tried again during this run of the saver.
    cycle.LockCommandEnded(false, 10300);
    EXPECT_FALSE(cycle.NextDeadline());
}

}  // namespace
}  // namespace shell
