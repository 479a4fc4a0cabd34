/*
 * Reads a folder's picture list on a separate thread and hands it to the caller through a shared
 * State. Start makes a fresh State for each listing, so a thread given up earlier can only write
 * into its own old one. Ready moves the result out once, under the mutex, and answers from ready_
 * afterwards.
 */
#include "pictures/picture_folder_listing.h"

#include <condition_variable>
#include <mutex>
#include <utility>

#include "pictures/picture_folder.h"

namespace pictures {

struct PictureFolderListing::State {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;  // under mutex; files and problem are the thread's until then
    std::vector<std::string> files;
    std::string problem;
};

void PictureFolderListing::Start(std::string directory) {
    thread_.GiveUp();
    auto state = std::make_shared<State>();
    state_ = state;
    started_ = true;
    ready_ = false;
    files_.clear();
    problem_.clear();
    const bool running = thread_.Start("kxorb-listing", [state, directory = std::move(directory)] {
        std::vector<std::string> files;
        std::string problem;
        try {
            files = ListPictureFiles(directory);
        } catch (const DirectoryError& error) {
            problem = error.what();
        }
        std::lock_guard<std::mutex> lock(state->mutex);
        state->files = std::move(files);
        state->problem = std::move(problem);
        state->done = true;
        state->ended.notify_all();
    });
    // Without a thread nobody else holds the State, so it is filled without the lock; Ready then
    // reports an ended listing with no files.
    if (!running) {
        state->problem = "its listing can't be started: no thread to be had";
        state->done = true;
    }
}

bool PictureFolderListing::Ready(bool wait) {
    if (ready_) return true;
    if (!state_) return false;
    std::unique_lock<std::mutex> lock(state_->mutex);
    if (wait) state_->ended.wait(lock, [this] { return state_->done; });
    if (!state_->done) return false;
    files_ = std::move(state_->files);
    problem_ = std::move(state_->problem);
    // Unlocked before the reset, which may destroy the State and the mutex in it.
    lock.unlock();
    state_.reset();
    // The work may not have returned yet although done is set; GiveUp here could count it as
    // stuck.
    thread_.Release();
    ready_ = true;
    return true;
}

}  // namespace pictures
