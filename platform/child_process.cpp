/*
 * Spawns a program, opens a pidfd on it so that its end can be polled for, and collects its status
 * with waitpid. pid_ and pidFd_ are the whole state: Start sets them, and Reap or Stop clears them
 * through Forget after waiting for the child. An ended child keeps its pid until it is waited for,
 * which is why pid_ is dropped only afterwards. An owner polls Fd() and then calls Reap, or calls
 * Stop, which blocks.
 */
#include "platform/child_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

int PidFdOpen(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }

// Decodes the raw status word of waitpid: on Linux 256 gives "exit status 1" and 9 gives "killed
// by signal 9".
std::string Describe(int status) {
    if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

}  // namespace

ChildProcess::~ChildProcess() {
    if (Running()) Stop(1000);
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments,
                         std::string& error) {
    if (Running()) {
        error = "already running";
        return false;
    }
    std::vector<char*> argv;
    // The pointers lead into the caller's strings, which have to live only until the spawn call
    // returns.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // The parent ignores SIGPIPE and may block the signals it reads from a
    // descriptor: the child starts with neither.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    // exec resets caught signals to their default but leaves ignored ones ignored, so these are
    // reset by name.
    for (int sig : {SIGPIPE, SIGTERM, SIGINT, SIGHUP, SIGCHLD}) sigaddset(&defaults, sig);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    const int rc = program.find('/') == std::string::npos
                       ? posix_spawnp(&pid, program.c_str(), nullptr, &attributes, argv.data(), environ)
                       : posix_spawn(&pid, program.c_str(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) {
        error = std::strerror(rc);
        return false;
    }
    pid_ = pid;
    pidFd_ = PidFdOpen(pid);
    if (pidFd_ < 0) {
        // No pidfd (a kernel before 5.3): nothing to sleep on, so this
        // process can't watch a child; it would rather not start one.
        error = std::string("can't watch the child: ") + std::strerror(errno);
        // With pidFd_ negative, Stop skips the grace time and kills at once. The error text is
        // built first because Stop's calls may change errno.
        Stop(1000);
        return false;
    }
    return true;
}

void ChildProcess::Terminate() {
    if (Running()) kill(pid_, SIGTERM);
}

bool ChildProcess::Reap(bool& succeeded, std::string& description) {
    if (!Running()) return false;
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    // 0 means that the child still runs; both results are left untouched.
    if (done == 0) return false;
    if (done < 0) {
        // Reaped elsewhere, or not ours: gone all the same.
        succeeded = false;
        description = std::strerror(errno);
    } else {
        succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        description = Describe(status);
    }
    Forget();
    return true;
}

void ChildProcess::Stop(int graceMs) {
    if (!Running()) return;
    kill(pid_, SIGTERM);
    pollfd ended{pidFd_, POLLIN, 0};
    // poll gives 1 once the child has ended and 0 when graceMs runs out, which brings SIGKILL.
    if (pidFd_ < 0 || poll(&ended, 1, graceMs) <= 0) kill(pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    Forget();
}

void ChildProcess::Forget() {
    if (pidFd_ >= 0) close(pidFd_);
    pidFd_ = -1;
    pid_ = -1;
}

}  // namespace platform
