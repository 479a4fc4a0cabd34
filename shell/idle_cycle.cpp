#include "shell/idle_cycle.h"

#include <algorithm>

namespace shell {

IdleCycle::IdleCycle(std::int64_t waitMs, std::optional<std::int64_t> lockAfterMs)
    : waitMs_(waitMs), lockAfterMs_(lockAfterMs) {}

IdleActions IdleCycle::Start() {
    saver_ = Saver::kStarting;
    restartAt_.reset();
    IdleActions actions;
    actions.startSaver = true;
    return actions;
}

IdleActions IdleCycle::Idle(std::int64_t) {
    userIdle_ = true;
    restartAt_.reset();
    return CanStart() ? Start() : IdleActions{};
}

IdleActions IdleCycle::Active(std::int64_t) {
    // A running saver sees the same input and ends by itself.
    userIdle_ = false;
    restartAt_.reset();
    return {};
}

IdleActions IdleCycle::Inhibited(bool inhibited, std::int64_t now) {
    const bool ended = inhibited_ && !inhibited;
    inhibited_ = inhibited;
    if (inhibited) {
        restartAt_.reset();
    } else if (ended && userIdle_ && saver_ == Saver::kNone) {
        restartAt_ = now + waitMs_;
    }
    return {};
}

IdleActions IdleCycle::UserActivity(std::int64_t now) {
    IdleActions actions;
    if (saver_ != Saver::kNone) actions.stopSaver = true;
    // The input device saw nothing: the idle source still says idle, so the
    // wait starts over here.
    if (userIdle_) restartAt_ = now + waitMs_;
    return actions;
}

IdleActions IdleCycle::SaverStarted(std::int64_t now) {
    if (saver_ != Saver::kStarting) return {};
    saver_ = Saver::kRunning;
    if (lockAfterMs_) lockAt_ = now + *lockAfterMs_;
    return {};
}

IdleActions IdleCycle::SaverEnded(std::int64_t) {
    saver_ = Saver::kNone;
    lockAt_.reset();
    // Whether the user is back is for the idle source to say: a saver that
    // ended without input waits for input and a whole wait again.
    if (!restartAt_) userIdle_ = false;
    return {};
}

IdleActions IdleCycle::LockCommandEnded(bool locked, std::int64_t) {
    IdleActions actions;
    if (saver_ != Saver::kLocking) return actions;
    if (locked) {
        actions.stopSaver = true;
    } else {
        // Not locked: the saver stays, and the user finds it, not an open
        // desktop.
        saver_ = Saver::kRunning;
    }
    return actions;
}

IdleActions IdleCycle::TimePassed(std::int64_t now) {
    if (lockAt_ && now >= *lockAt_ && saver_ == Saver::kRunning) {
        lockAt_.reset();
        saver_ = Saver::kLocking;
        IdleActions actions;
        actions.runLockCommand = true;
        return actions;
    }
    if (restartAt_ && now >= *restartAt_) {
        restartAt_.reset();
        if (CanStart()) return Start();
    }
    return {};
}

std::optional<std::int64_t> IdleCycle::NextDeadline() const {
    std::optional<std::int64_t> next;
    for (const auto& at : {restartAt_, saver_ == Saver::kRunning ? lockAt_ : std::nullopt})
        if (at) next = next ? std::min(*next, *at) : *at;
    return next;
}

}  // namespace shell
