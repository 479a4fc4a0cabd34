/*
 * Writes a file on a thread of its own, so that a slow disk holds up the caller only where it
 * chooses to wait. Open starts the thread, Put queues chunks, Run writes them in order, Finish
 * waits for the queue to drain and the destructor ends the thread. Queue and status lie in Shared
 * under one mutex, and one condition variable tells of changes in either direction. An error or an
 * overflow is final: from then on Put drops what it is given.
 */
#include "shell/queued_file_writer.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace shell {

// What the caller and the writing thread share. The thread holds it too, so
// a thread left blocked in a write outlives the writer object safely.
struct QueuedFileWriter::Shared {
    // Guards the queue, its byte count and the status. `fd` is set before the thread starts and
    // then left alone, so Run reads it unlocked.
    std::mutex mutex;
    std::condition_variable changed;  // a chunk queued, written, or the end asked for
    std::deque<std::string> chunks;
    std::size_t queuedBytes = 0;  // including the chunk being written
    bool ending = false;
    // Set by a Put that found no room or a Finish that ran out of time, and not cleared again.
    bool overflowed = false;
    // The errno of the first failed write, 0 while there is none.
    int error = 0;
    int fd = -1;
    std::thread thread;

    // Runs when the last holder lets go, which may be a detached thread whose write has returned
    // at last; so the descriptor is not closed during a write.
    ~Shared() {
        if (fd >= 0) close(fd);
    }

    // The writing thread: one chunk at a time, written whole.
    static void Run(std::shared_ptr<Shared> self) {
        std::unique_lock<std::mutex> lock(self->mutex);
        for (;;) {
            self->changed.wait(lock, [&] { return self->ending || !self->chunks.empty(); });
            // An empty queue here means the end was asked for. Chunks still queued at that moment
            // are written first.
            if (self->chunks.empty()) return;
            const std::string chunk = std::move(self->chunks.front());
            self->chunks.pop_front();
            // The write runs unlocked, or Put and the status calls would have to wait for the
            // disk.
            lock.unlock();
            const int error = WriteAll(self->fd, chunk);
            lock.lock();
            // Taken off only after the write, so 0 means written and not merely fetched; Finish
            // relies on that. The min keeps the unsigned count from wrapping.
            self->queuedBytes -= std::min(chunk.size(), self->queuedBytes);
            if (error != 0 && self->error == 0) self->error = error;
            // After a failure nothing more is written; what is queued goes.
            if (self->error != 0) {
                self->chunks.clear();
                self->queuedBytes = 0;
            }
            self->changed.notify_all();
        }
    }

    // Returns 0 or an errno. A write may take only part: of 10000 bytes with 4096 taken, 5904 are
    // left for the next round. A result of 0 becomes EIO, as the loop could otherwise spin without
    // end.
    static int WriteAll(int fd, const std::string& chunk) {
        const char* data = chunk.data();
        std::size_t left = chunk.size();
        while (left > 0) {
            const ssize_t n = write(fd, data, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return n < 0 ? errno : EIO;
            data += n;
            left -= static_cast<std::size_t>(n);
        }
        return 0;
    }

    // The caller holds the mutex. An error outranks an overflow when both are set.
    Status StatusLocked() const {
        if (error != 0) return Status::kFailed;
        return overflowed ? Status::kStalled : Status::kOk;
    }
};

QueuedFileWriter::QueuedFileWriter(std::size_t maxQueuedBytes, WhenFull whenFull)
    : shared_(std::make_shared<Shared>()), maxQueuedBytes_(maxQueuedBytes), whenFull_(whenFull) {}

QueuedFileWriter::~QueuedFileWriter() {
    if (!shared_->thread.joinable()) return;
    bool stuck;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->ending = true;
        // Nothing new is written after a failure or an overflow.
        if (shared_->StatusLocked() != Status::kOk) {
            shared_->chunks.clear();
        }
        // A stalled thread may sit in a write for an unknown time, so it is detached rather than
        // joined; its own shared_ptr keeps Shared alive. Otherwise the join waits until the
        // remaining chunks are written.
        stuck = shared_->StatusLocked() == Status::kStalled;
        shared_->changed.notify_all();
    }
    if (stuck) {
        shared_->thread.detach();
    } else {
        shared_->thread.join();
    }
}

bool QueuedFileWriter::Open(const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) return false;
    shared_->fd = fd;
    // The process's signals are for its own threads to take.
    sigset_t all, previous;
    sigfillset(&all);
    // A new thread inherits its creator's signal mask, so everything is blocked around the
    // creation and the old mask put back afterwards.
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    shared_->thread = std::thread(&Shared::Run, shared_);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return true;
}

// Leaves `bytes` empty on every path, whether queued or dropped, so the caller can fill it again.
QueuedFileWriter::Status QueuedFileWriter::Put(std::string& bytes) {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    if (shared_->StatusLocked() != Status::kOk) {
        bytes.clear();
        return shared_->StatusLocked();
    }
    const std::size_t size = bytes.size();
    // An empty queue takes a chunk of any size. With a limit of 100, 50 more bytes on top of 60
    // must wait, yet 150 go in at 0; otherwise a chunk over the limit could never be queued.
    const auto room = [&] { return shared_->queuedBytes == 0 || shared_->queuedBytes + size <= maxQueuedBytes_; };
    if (!room()) {
        if (whenFull_ == WhenFull::kFail) {
            shared_->overflowed = true;
            bytes.clear();
            return Status::kStalled;
        }
        shared_->changed.wait(lock, [&] { return room() || shared_->error != 0; });
        // A failure also empties the queue and so makes room; without this test the chunk would be
        // queued after the error.
        if (shared_->error != 0) {
            bytes.clear();
            return Status::kFailed;
        }
    }
    shared_->queuedBytes += size;
    shared_->chunks.push_back(std::move(bytes));
    bytes.clear();
    shared_->changed.notify_all();
    return Status::kOk;
}

// A negative limit waits for as long as it takes. Running out of time counts as an overflow, so
// later Puts are refused and the destructor detaches the thread.
QueuedFileWriter::Status QueuedFileWriter::Finish(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    const auto done = [&] { return shared_->queuedBytes == 0 || shared_->StatusLocked() != Status::kOk; };
    if (limit.count() < 0) {
        shared_->changed.wait(lock, done);
    } else if (!shared_->changed.wait_for(lock, limit, done)) {
        shared_->overflowed = true;
    }
    return shared_->StatusLocked();
}

QueuedFileWriter::Status QueuedFileWriter::CurrentStatus() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->StatusLocked();
}

// Stays 0 after a mere overflow, since only a failed write sets it.
int QueuedFileWriter::Error() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->error;
}

std::size_t QueuedFileWriter::Queued() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->queuedBytes;
}

}  // namespace shell
