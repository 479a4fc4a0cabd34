#pragma once

#include <string>
#include <vector>

namespace platform {

// A program started as a child with an argument vector (no shell), with
// this process's environment, default signal handling and an empty signal
// mask, whose end can be waited for in poll(): Fd() becomes readable when
// it has ended (a pidfd).
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts `program` (a path, or a name looked up in PATH when it has no
    // slash) with `arguments` (argument 0 first). False with the reason in
    // `error` when it could not be started (not found, not executable).
    bool Start(const std::string& program, const std::vector<std::string>& arguments, std::string& error);

    bool Running() const { return pid_ > 0; }
    int Pid() const { return pid_; }
    int Fd() const { return pidFd_; }

    // Asks it to end (SIGTERM).
    void Terminate();

    // Reaps it if it has ended, without waiting: true then, with how it
    // ended in `description` ("exit status 1", "killed by signal 9") and
    // `succeeded` for exit status 0.
    bool Reap(bool& succeeded, std::string& description);

    // Ends it (SIGTERM, then SIGKILL after `graceMs`) and reaps it.
    void Stop(int graceMs);

private:
    void Forget();

    int pid_ = -1;
    int pidFd_ = -1;
};

}  // namespace platform
