#pragma once

#include <functional>
#include <memory>

namespace pictures {

// How many picture threads may be given up while still inside a call (a read
// of a share that stopped answering) before no new external picture is
// begun: each one holds a thread and a descriptor until the share answers.
constexpr int kMaxStuckPictureThreads = 2;

// One piece of reading the user's picture folder (its listing, one decode)
// on a detached thread of its own, so that neither the frame thread nor the
// program's exit ever waits for a file system. The thread starts with a
// descriptor table of its own holding none of the program's descriptors: one
// stuck for good inside a file system (a FUSE or hard-mounted share blocks
// uninterruptibly once its server has taken the request) then keeps nothing
// open that the rest of the program closes on its way out, the display
// connection least of all, whose closing releases the saver's grabs.
class PictureThread {
public:
    PictureThread() = default;
    // Gives the thread up (see GiveUp).
    ~PictureThread();
    PictureThread(PictureThread&& other) noexcept = default;
    PictureThread& operator=(PictureThread&& other) noexcept;
    PictureThread(const PictureThread&) = delete;
    PictureThread& operator=(const PictureThread&) = delete;

    // Runs `work` on a new thread named `name` (at most 15 bytes, as top -H
    // shows it). false when no thread can be had: nothing runs then.
    bool Start(const char* name, std::function<void()> work);

    // The caller has what it wanted from the work (its result was handed
    // over): the thread is forgotten without counting as stuck.
    void Release();

    // The caller waits for the work no longer: while the thread has not
    // returned it counts among the stuck ones (StuckPictureThreads).
    void GiveUp();

private:
    struct Life;
    std::shared_ptr<Life> life_;
};

// Picture threads given up that have not returned yet.
int StuckPictureThreads();

}  // namespace pictures
