/*
 * Runs a bus connection on a thread of its own and lets other threads hand it work. Run queues a
 * task, wakes the loop through an eventfd and blocks until the task is done; the loop alternates
 * between queued tasks and bus traffic until Stop is called or the connection fails. The mutex
 * guards the queue and the two flags.
 */
#include "tests/platform/session_bus/fake_service_thread.h"

#include <future>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace session_bus_test {

bool FakeServiceThread::Start(const std::string& address, std::function<bool(platform::SessionBus&)> setup) {
    Stop();
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake_ < 0) return false;
    stop_ = false;
    ended_ = false;
    std::promise<bool> started;
    // `setup` and `started` can be captured by reference because Start waits below until setup has
    // answered.
    thread_ = std::thread([this, address, &setup, &started] {
        // The connection is made and used on this thread only.
        const bool ok = bus_.OpenAddress(address) && setup(bus_);
        started.set_value(ok);
        if (ok) Loop();
        bus_.Close();
        // Tasks that came too late still run (on a closed connection), so
        // that nobody waits for them for ever.
        std::deque<Task> late;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ended_ = true;
            late.swap(tasks_);
        }
        for (Task& task : late) task(bus_);
    });
    const bool ok = started.get_future().get();
    if (!ok) Stop();
    return ok;
}

// With no loop to take it, the task runs right here with the mutex held. In either case a task
// must not call Run itself, as it would wait for ever. Queueing by reference works because this
// call outlasts the task.
void FakeServiceThread::Run(const Task& task) {
    std::promise<void> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (ended_ || !thread_.joinable()) {
            task(bus_);
            return;
        }
        tasks_.push_back([&task, &done](platform::SessionBus& bus) {
            task(bus);
            done.set_value();
        });
    }
    const std::uint64_t one = 1;
    if (write(wake_, &one, sizeof one) < 0) {}
    done.get_future().get();
}

void FakeServiceThread::Stop() {
    if (thread_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        // Wakes a poll that may have no timeout; stop_ is set first so that the woken loop sees
        // it.
        const std::uint64_t one = 1;
        if (write(wake_, &one, sizeof one) < 0) {}
        thread_.join();
    }
    if (wake_ >= 0) close(wake_);
    wake_ = -1;
    tasks_.clear();
}

void FakeServiceThread::Loop() {
    for (;;) {
        pollfd fds[2] = {{bus_.Fd(), bus_.Events(), 0}, {wake_, POLLIN, 0}};
        poll(fds, 2, bus_.PollTimeoutMs());
        std::uint64_t count = 0;
        // Resets the wake-up before the queue is checked, so a task added later wakes the next
        // poll. One read covers several writes, hence the loop that empties the queue.
        if (read(wake_, &count, sizeof count) < 0) {}
        for (;;) {
            Task task;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (stop_) return;
                if (tasks_.empty()) break;
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            task(bus_);
        }
        if (!bus_.Process()) return;
    }
}

}  // namespace session_bus_test
