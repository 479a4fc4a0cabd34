#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct wl_buffer;
struct wl_shm;

namespace platform {

// The buffers of shared memory one surface's frames are copied into, on a
// software rasterizer: 4 bytes a pixel, blue, green, red and padding in
// memory (WL_SHM_FORMAT_XRGB8888 on a little-endian machine), rows from the
// top. A buffer the compositor still reads from is not written; one it has
// released is taken again.
class WaylandShmFrames {
public:
    struct Frame {
        wl_buffer* buffer = nullptr;
        std::uint8_t* pixels = nullptr;
        std::size_t bytes = 0;
        int width = 0;
        int height = 0;
        int stride = 0;
        bool held = false;  // attached and not yet released by the compositor
        long long holds = 0;  // the surface's frame it holds (counted from 1), 0 none
    };

    explicit WaylandShmFrames(wl_shm* shm) : shm_(shm) {}
    ~WaylandShmFrames();
    WaylandShmFrames(const WaylandShmFrames&) = delete;
    WaylandShmFrames& operator=(const WaylandShmFrames&) = delete;

    // A buffer of the size the compositor doesn't hold, made when there is
    // none; null with one line in `error` when the memory can't be had, or
    // the compositor holds every buffer kept.
    Frame* Free(int width, int height, std::string& error);

    // Listener entry point, public for the C callback only.
    static void Released(Frame& frame) { frame.held = false; }

private:
    static constexpr std::size_t kFramesKept = 3;
    void Drop(Frame& frame);

    wl_shm* shm_;
    std::vector<std::unique_ptr<Frame>> frames_;
};

}  // namespace platform
