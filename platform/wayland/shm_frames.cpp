/*
 * Hands out shared memory buffers for a surface's frames and reuses them once the compositor lets
 * go. Free first drops idle buffers of another size, then looks for an idle one, and makes a new
 * one only while fewer than kFramesKept exist. It does not set held: the caller does so on
 * attaching, and the compositor's release event clears it through BufferRelease.
 */
#include "platform/wayland/shm_frames.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <wayland-client.h>

namespace platform {

namespace {

void BufferRelease(void* data, wl_buffer*) { WaylandShmFrames::Released(*static_cast<WaylandShmFrames::Frame*>(data)); }
const wl_buffer_listener kBufferListener = {BufferRelease};

}  // namespace

WaylandShmFrames::~WaylandShmFrames() {
    for (auto& frame : frames_) Drop(*frame);
}

// Clears the pointers after freeing, so a second call on the same frame does nothing.
void WaylandShmFrames::Drop(Frame& frame) {
    if (frame.buffer) wl_buffer_destroy(frame.buffer);
    if (frame.pixels) munmap(frame.pixels, frame.bytes);
    frame.buffer = nullptr;
    frame.pixels = nullptr;
}

WaylandShmFrames::Frame* WaylandShmFrames::Free(int width, int height, std::string& error) {
    if (shm_ == nullptr) {
        error = "the Wayland compositor offers no shared memory buffers (wl_shm)";
        return nullptr;
    }
    // Released buffers of another size go: the surface has a new one.
    frames_.erase(std::remove_if(frames_.begin(), frames_.end(),
                                 [&](const std::unique_ptr<Frame>& f) {
                                     // A held buffer of the old size stays, as the compositor may
                                     // still read it, and counts towards the limit until a later
                                     // call finds it released.
                                     const bool stale = !f->held && (f->width != width || f->height != height);
                                     if (stale) Drop(*f);
                                     return stale;
                                 }),
                  frames_.end());
    // Whatever is idle now has the right size. Two calls without held being set in between return
    // the same buffer.
    for (auto& frame : frames_)
        if (!frame->held) return frame.get();
    if (frames_.size() >= kFramesKept) {
        error = "the Wayland compositor holds every frame buffer";
        return nullptr;
    }
    auto frame = std::make_unique<Frame>();
    frame->width = width;
    frame->height = height;
    // Four bytes a pixel without padding: 1280 x 720 gives a stride of 5120 and 3686400 bytes.
    frame->stride = width * 4;
    frame->bytes = static_cast<std::size_t>(frame->stride) * static_cast<std::size_t>(height);
    const int fd = memfd_create("kxorb-saver-frame", MFD_CLOEXEC);
    if (fd < 0) {
        error = std::string("shared memory for a frame: ") + std::strerror(errno);
        return nullptr;
    }
    if (ftruncate(fd, static_cast<off_t>(frame->bytes)) != 0) {
        error = std::string("shared memory for a frame: ") + std::strerror(errno);
        close(fd);
        return nullptr;
    }
    void* pixels = mmap(nullptr, frame->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) {
        error = std::string("shared memory for a frame: ") + std::strerror(errno);
        close(fd);
        return nullptr;
    }
    frame->pixels = static_cast<std::uint8_t*>(pixels);
    wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, static_cast<int32_t>(frame->bytes));
    frame->buffer = wl_shm_pool_create_buffer(pool, 0, width, height, frame->stride, WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the pool's memory alive on the compositor's side and the mapping keeps it
    // here, so neither the pool nor the descriptor is needed any longer.
    wl_shm_pool_destroy(pool);
    close(fd);
    // The listener keeps this address. It stays good when frames_ grows, because the vector moves
    // the unique_ptr and not the Frame.
    wl_buffer_add_listener(frame->buffer, &kBufferListener, frame.get());
    frames_.push_back(std::move(frame));
    return frames_.back().get();
}

}  // namespace platform
