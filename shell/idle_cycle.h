#pragma once

#include <cstdint>
#include <optional>

namespace shell {

// What the resident is to do after one event of the idle cycle.
struct IdleActions {
    bool startSaver = false;
    bool stopSaver = false;
    bool runLockCommand = false;
};

// The idle resident's decisions, without a clock, a display or a process of
// its own: the idle source, the inhibitors, the saver child and the lock
// command report to it, with the time in milliseconds of a monotonic clock,
// and it says what to do next and when it wants to be asked again.
//
// The rules:
// - The saver starts when the idle source says the user has been idle the
//   wait, unless something inhibits it.
// - An inhibit that ends while the user is still idle, and activity that
//   came from a program rather than an input device, start the wait over
//   from that moment; the saver comes if nothing else happens in between.
// - An inhibit that arrives while the saver runs leaves it running, and
//   the lock still comes: the user is away, and a video that starts behind
//   the saver must not keep the screen unlocked.
// - A saver that ends by itself (it failed, or the lock ended it) is not
//   started again until the user has been active and then idle the wait:
//   never a loop of starts.
// - With a lock: once the saver has run `lockAfterMs`, the lock command
//   runs; when it succeeds the saver is stopped, so the lock is on top of
//   nothing, and when it fails the saver runs on.
class IdleCycle {
public:
    IdleCycle(std::int64_t waitMs, std::optional<std::int64_t> lockAfterMs);

    // The idle source: idle the wait, and input after it.
    IdleActions Idle(std::int64_t now);
    IdleActions Active(std::int64_t now);
    // Whether anything inhibits the saver now.
    IdleActions Inhibited(bool inhibited, std::int64_t now);
    // A program said the user is active (org.freedesktop.ScreenSaver's
    // SimulateUserActivity): as input, it ends a running saver.
    IdleActions UserActivity(std::int64_t now);
    // The saver child is running; it has ended (for any reason, or it could
    // not be started at all).
    IdleActions SaverStarted(std::int64_t now);
    IdleActions SaverEnded(std::int64_t now);
    // The lock command has ended: `locked` when it succeeded.
    IdleActions LockCommandEnded(bool locked, std::int64_t now);
    // Time has passed: a deadline of NextDeadline() may be due.
    IdleActions TimePassed(std::int64_t now);

    // When TimePassed should next be called, if ever.
    std::optional<std::int64_t> NextDeadline() const;

    bool SaverRunning() const { return saver_ != Saver::kNone; }
    bool UserIdle() const { return userIdle_; }
    bool IsInhibited() const { return inhibited_; }

private:
    enum class Saver { kNone, kStarting, kRunning, kLocking };

    bool CanStart() const { return userIdle_ && !inhibited_ && saver_ == Saver::kNone; }
    IdleActions Start();

    std::int64_t waitMs_;
    std::optional<std::int64_t> lockAfterMs_;
    bool userIdle_ = false;
    bool inhibited_ = false;
    Saver saver_ = Saver::kNone;
    // The wait started over (an inhibit ended, simulated activity): the
    // saver may start at this moment if the user is still idle.
    std::optional<std::int64_t> restartAt_;
    std::optional<std::int64_t> lockAt_;
};

}  // namespace shell
