#pragma once

#include <string>

namespace platform {

// A per-user lock that only one process holds at a time. It is an flock on a
// file in the user's own runtime directory, so the kernel releases it when the
// process dies, and another user can neither take it nor create it first.
class SingleInstanceLock {
public:
    enum class Result { Acquired, HeldElsewhere, Unavailable };

    SingleInstanceLock() = default;
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // Takes the lock called `name`. Unavailable means no lock file could be
    // made (no private directory); the caller then simply goes on.
    Result Acquire(const std::string& name);
    void Release();

    // Where the lock file for `name` lives: $XDG_RUNTIME_DIR, else the user's
    // configuration directory. Empty when neither can be found.
    static std::string LockPath(const std::string& name);

private:
    int fd_ = -1;
};

// The lock's name for one display: `base` and the display the program runs
// on, so that one copy runs per X display (DISPLAY, host and display number;
// the screen number does not count) or per Wayland display (WAYLAND_DISPLAY,
// used when there is no DISPLAY). Null or empty displays give `base` alone.
// Only letters, digits, '.', '-' and '_' reach the file name.
std::string InstanceLockName(const std::string& base, const char* xDisplay, const char* waylandDisplay);

}  // namespace platform
