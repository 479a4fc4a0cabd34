#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/session_bus/session_bus.h"

namespace session_bus_test {

// A desktop service played by the test: its own bus connection, served on
// its own thread, so that the classes under test may block on it as they
// would on the real one. Everything the fake does happens on that thread.
class FakeServiceThread {
public:
    using Task = std::function<void(platform::SessionBus&)>;

    FakeServiceThread() = default;
    ~FakeServiceThread() { Stop(); }
    FakeServiceThread(const FakeServiceThread&) = delete;
    FakeServiceThread& operator=(const FakeServiceThread&) = delete;

    // Connects to `address`, runs `setup` on the thread and returns its answer.
    bool Start(const std::string& address, std::function<bool(platform::SessionBus&)> setup);
    // Runs `task` on the thread and waits for it.
    void Run(const Task& task);
    // Ends the thread; its connection leaves the bus.
    void Stop();

private:
    void Loop();

    platform::SessionBus bus_;
    std::thread thread_;
    int wake_ = -1;  // eventfd: a task is waiting
    std::mutex mutex_;
    std::deque<Task> tasks_;
    bool stop_ = false;
    bool ended_ = false;  // the loop is over
};

}  // namespace session_bus_test
