#include "pictures/picture_thread.h"

#include <linux/close_range.h>
#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace pictures {

namespace {

std::atomic<int> stuckThreads{0};

// This thread's own copy of the descriptor table, emptied: what it opens from
// here on is its own, and what the program opens or closes afterwards is
// none of its business. Where the kernel lacks the one call, the table is
// unshared and then emptied (nothing else runs on this copy meanwhile).
void LeaveTheProgramsDescriptors() {
    if (syscall(SYS_close_range, 0u, ~0u, CLOSE_RANGE_UNSHARE) == 0) return;
    if (unshare(CLONE_FILES) != 0) return;
    const long limit = sysconf(_SC_OPEN_MAX);
    for (long fd = 0; fd < (limit > 0 ? limit : 1024); ++fd) close(static_cast<int>(fd));
}

}  // namespace

struct PictureThread::Life {
    std::mutex mutex;
    bool returned = false;  // under mutex
    bool givenUp = false;   // under mutex; counted in stuckThreads while !returned
};

PictureThread::~PictureThread() { GiveUp(); }

PictureThread& PictureThread::operator=(PictureThread&& other) noexcept {
    if (this != &other) {
        GiveUp();
        life_ = std::move(other.life_);
    }
    return *this;
}

bool PictureThread::Start(const char* name, std::function<void()> work) {
    GiveUp();
    auto life = std::make_shared<Life>();
    try {
        std::thread([life, name, work = std::move(work)] {
            pthread_setname_np(pthread_self(), name);
            LeaveTheProgramsDescriptors();
            work();
            std::lock_guard<std::mutex> lock(life->mutex);
            life->returned = true;
            if (life->givenUp) stuckThreads.fetch_sub(1);
        }).detach();
    } catch (const std::system_error&) {
        return false;
    }
    life_ = std::move(life);
    return true;
}

void PictureThread::Release() { life_.reset(); }

void PictureThread::GiveUp() {
    if (!life_) return;
    {
        std::lock_guard<std::mutex> lock(life_->mutex);
        if (!life_->returned && !life_->givenUp) {
            life_->givenUp = true;
            stuckThreads.fetch_add(1);
        }
    }
    life_.reset();
}

int StuckPictureThreads() { return stuckThreads.load(); }

}  // namespace pictures
