/*
 * Gives one process at a time a named lock, by an flock on a file whose path LockPath builds.
 * InstanceLockName turns a display into a name for Acquire. The open descriptor in fd_ is the
 * lock: it is -1 when nothing is held, and closing it gives the lock up.
 */
#include "platform/single_instance_lock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/user_dirs.h"

namespace platform {

SingleInstanceLock::~SingleInstanceLock() { Release(); }

std::string SingleInstanceLock::LockPath(const std::string& name) {
    std::string dir;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat st {};
    // Only a directory that belongs to us and that nobody else may write.
    if (runtime && runtime[0] == '/' && stat(runtime, &st) == 0 && S_ISDIR(st.st_mode) &&
        st.st_uid == getuid() && (st.st_mode & 022) == 0) {
        dir = runtime;
    } else {
        dir = UserConfigDir();
        if (dir.empty()) return {};
        // The result is not checked: an existing directory is fine, and without one the open in
        // Acquire fails and gives Unavailable.
        mkdir(dir.c_str(), 0700);
    }
    return dir + "/" + name + ".lock";
}

SingleInstanceLock::Result SingleInstanceLock::Acquire(const std::string& name) {
    // An object holds one lock at most; the old one goes even if the new one can't be had.
    Release();
    const std::string path = LockPath(name);
    if (path.empty()) return Result::Unavailable;
    // Without O_CLOEXEC a program started from here would inherit the descriptor and could keep
    // the lock after this process ends.
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) return Result::Unavailable;
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // Saved because close may change errno.
        const int err = errno;
        close(fd_);
        fd_ = -1;
        return err == EWOULDBLOCK ? Result::HeldElsewhere : Result::Unavailable;
    }
    return Result::Acquired;
}

// The file stays: deleting it could let two processes lock different files under one path.
void SingleInstanceLock::Release() {
    if (fd_ >= 0) {
        close(fd_);  // closing drops the flock
        fd_ = -1;
    }
}

namespace {

std::string FileNamePart(const std::string& text) {
    std::string part;
    for (const char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '.' || c == '-' || c == '_';
        part += plain ? c : '_';
    }
    return part;
}

}  // namespace

std::string InstanceLockName(const std::string& base, const char* xDisplay, const char* waylandDisplay) {
    if (xDisplay && xDisplay[0] != '\0') {
        std::string display = xDisplay;
        // "host:N.S": the screen S is the same display.
        const std::size_t colon = display.rfind(':');
        // With base "b", "pc.lan:0.1" loses ".1" but keeps the host's dot, giving "b-xpc.lan_0".
        if (colon != std::string::npos) {
            const std::size_t dot = display.find('.', colon);
            if (dot != std::string::npos) display.erase(dot);
        }
        return base + "-x" + FileNamePart(display);
    }
    if (waylandDisplay && waylandDisplay[0] != '\0') return base + "-w" + FileNamePart(waylandDisplay);
    return base;
}

}  // namespace platform
