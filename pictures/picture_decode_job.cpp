#include "pictures/picture_decode_job.h"

#include <malloc.h>

#include <condition_variable>
#include <mutex>
#include <utility>

namespace pictures {

namespace {

// Under the address checker the heap is the checker's, and glibc's own
// allocator is never set up until malloc_trim does it: from whichever decode
// thread gets there first, unguarded, so that two at once (an abandoned
// decode and the next) trimmed a half-made arena and faulted. There is then
// nothing of glibc's to give back anyway.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kGlibcHeap = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kGlibcHeap = false;
#else
constexpr bool kGlibcHeap = true;
#endif
#else
constexpr bool kGlibcHeap = true;
#endif

}  // namespace

struct PictureDecodeJob::State {
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;  // under mutex; result and corner are the thread's until then
    JpegResult result;
    RgbImage corner;
};

PictureDecodeJob::~PictureDecodeJob() { Cancel(); }

void PictureDecodeJob::Start(const std::string& path, int maxSide) {
    Cancel();
    auto state = std::make_shared<State>();
    state_ = state;
    startedAt_ = Clock::now();
    // Named so that a decode can be told apart in top -H or /proc.
    const bool started = thread_.Start("kxorb-jpeg", [state, path, maxSide] {
            RgbImage corner;
            JpegResult result = DecodeJpegCorner(path, maxSide, corner, &state->stop);
            {
                std::lock_guard<std::mutex> lock(state->mutex);
                state->result = std::move(result);
                state->corner = std::move(corner);
                state->done = true;
                state->ended.notify_all();
            }
            // A decode frees megabytes (a progressive photograph's
            // coefficients, libjpeg's buffers) and each picture churns the
            // frame thread's canvas and texture memory; glibc, its trim
            // threshold raised by such blocks, keeps the freed pages
            // resident. Measured in a soak over 100 pictures: the main heap
            // had grown to 27 MB resident, 14 MB after one trim.
            // Given back once a picture, off the frame thread and with the
            // result already handed over.
            if (kGlibcHeap) malloc_trim(0);
        });
    if (!started) {
        // No thread to be had: the picture is passed over as one that cannot be read.
        state->result.outcome = JpegOutcome::kUnreadable;
        state->result.message = "Cannot start its decoding: no thread to be had";
        state->done = true;
    }
}

JpegResult PictureDecodeJob::Take(RgbImage& corner, Clock::time_point deadline, const std::string& lateMessage) {
    corner = RgbImage{};
    if (!state_) return JpegResult{};
    std::shared_ptr<State> state = std::move(state_);
    std::unique_lock<std::mutex> lock(state->mutex);
    const auto done = [&] { return state->done; };
    if (deadline == Clock::time_point::max()) {
        state->ended.wait(lock, done);
    } else if (!state->ended.wait_until(lock, deadline, done)) {
        state->stop.store(true);
        thread_.GiveUp();
        JpegResult late;
        late.outcome = JpegOutcome::kStopped;
        late.message = lateMessage;
        return late;
    }
    thread_.Release();
    corner = std::move(state->corner);
    return std::move(state->result);
}

bool PictureDecodeJob::Done() const {
    if (!state_) return false;
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->done;
}

void PictureDecodeJob::Cancel() {
    if (!state_) return;
    state_->stop.store(true);
    state_.reset();
    thread_.GiveUp();
}

}  // namespace pictures
