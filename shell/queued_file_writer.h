#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace shell {

// A file written by a thread of its own, from a queue of bounded size: the
// caller hands bytes over and goes on at once, however slowly the file
// takes them (a pipe or FIFO whose reader has stopped reading, a hung
// share). What the queue can't hold any more is the caller's to decide on:
// wait for room, or give the file up.
class QueuedFileWriter {
public:
    enum class WhenFull {
        kWait,  // Put waits for room: a run that has no pace to keep
        kFail,  // Put refuses: a run whose frames must not wait
    };

    enum class Status {
        kOk,
        kStalled,  // the queue is full (kFail), or Finish ran out of time
        kFailed,   // a write failed; Error() says why
    };

    explicit QueuedFileWriter(std::size_t maxQueuedBytes, WhenFull whenFull = WhenFull::kWait);
    // Waits for what is queued only if the writer is not stuck; a writer
    // still blocked in a write is left to end with the process.
    ~QueuedFileWriter();
    QueuedFileWriter(const QueuedFileWriter&) = delete;
    QueuedFileWriter& operator=(const QueuedFileWriter&) = delete;

    void SetWhenFull(WhenFull whenFull) { whenFull_ = whenFull; }

    // Opens (creates or truncates) `path` and starts the writing thread;
    // false with errno set when the file can't be opened.
    bool Open(const std::string& path);

    // Queues `bytes` (left empty). Once a write has failed or the queue has
    // overflowed, every later call gives that status and queues nothing.
    Status Put(std::string& bytes);

    // Waits until everything queued is written, for at most `limit` (a
    // negative one: for as long as it takes). Running out of time counts as
    // a stall: nothing more is queued.
    Status Finish(std::chrono::milliseconds limit);

    // kOk, or what went wrong so far.
    Status CurrentStatus() const;

    // The errno of the write that failed.
    int Error() const;

    // Bytes queued and not yet written.
    std::size_t Queued() const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    const std::size_t maxQueuedBytes_;
    WhenFull whenFull_;
};

}  // namespace shell
