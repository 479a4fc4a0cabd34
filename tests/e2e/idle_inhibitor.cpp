// A window that holds off the compositor's idle, as a video player does: an
// xdg-shell toplevel (app_id "kxorb-idle-inhibitor") showing a grey buffer,
// with a zwp_idle_inhibitor_v1 on its surface, kept until the program is
// ended. With --no-inhibitor it only shows the window (for sway's own
// inhibit_idle rule). Prints "ready" once the window has been shown.
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include <wayland-client.h>

#include "idle-inhibit-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace {

// Runs as one pass through main: connect, collect the globals, create the window, wait for the
// first configure, attach a buffer, then dispatch events. The callbacks and main share the
// variables below without locks, because libwayland runs the callbacks on main's own thread,
// inside its roundtrip and dispatch calls.
wl_compositor* compositor = nullptr;
wl_shm* shm = nullptr;
xdg_wm_base* wmBase = nullptr;
zwp_idle_inhibit_manager_v1* inhibitManager = nullptr;
int width = 320;
int height = 240;
bool configured = false;

// Binds the four interfaces used here and ignores the rest. One that is not announced leaves its
// pointer null, which main tests after the roundtrip.
void Global(void*, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
    if (std::strcmp(interface, wl_compositor_interface.name) == 0)
        compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
    else if (std::strcmp(interface, wl_shm_interface.name) == 0)
        shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0)
        wmBase = static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
    else if (std::strcmp(interface, zwp_idle_inhibit_manager_v1_interface.name) == 0)
        inhibitManager = static_cast<zwp_idle_inhibit_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_idle_inhibit_manager_v1_interface, 1));
}
// The entry must exist even though it does nothing: libwayland aborts when an event arrives for a
// null listener slot.
void GlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistry = {Global, GlobalRemove};

void Ping(void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); }
const xdg_wm_base_listener kWmBase = {Ping};

// xdg-shell ends a configure sequence with this event, so ToplevelConfigure has already stored the
// size when the flag goes up. The ack has to go out before the commit that carries the buffer.
void SurfaceConfigure(void*, xdg_surface* surface, std::uint32_t serial) {
    xdg_surface_ack_configure(surface, serial);
    configured = true;
}
const xdg_surface_listener kSurface = {SurfaceConfigure};

void ToplevelConfigure(void*, xdg_toplevel*, std::int32_t w, std::int32_t h, wl_array*) {
    // Zero means the client may choose: 0 x 0 keeps 320 x 240, while 800 x 600 replaces both
    // values.
    if (w > 0 && h > 0) {
        width = w;
        height = h;
    }
}
void ToplevelClose(void*, xdg_toplevel*) {}
// This event and the capabilities one belong to later versions than the 1 bound for xdg_wm_base.
void ToplevelBounds(void*, xdg_toplevel*, std::int32_t, std::int32_t) {}
void ToplevelCapabilities(void*, xdg_toplevel*, wl_array*) {}
const xdg_toplevel_listener kToplevel = {ToplevelConfigure, ToplevelClose, ToplevelBounds, ToplevelCapabilities};

// Sized by the last configure; at 320 x 240 the stride is 1280 bytes and the size 307200.
wl_buffer* GreyBuffer() {
    const int stride = width * 4;
    const int size = stride * height;
    const int fd = memfd_create("idle-inhibitor", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, size) != 0) return nullptr;
    void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) return nullptr;
    // Equal bytes give equal red, green and blue, hence grey; XRGB8888 ignores the fourth byte.
    std::memset(pixels, 0x80, size);
    munmap(pixels, size);
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
    wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the pool's memory alive, so pool and descriptor can both go.
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffer;
}

}  // namespace

int main(int argc, char** argv) {
    const bool inhibit = !(argc > 1 && std::string(argv[1]) == "--no-inhibitor");
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "idle_inhibitor: no Wayland display\n");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistry, nullptr);
    // Returns once the announced globals have passed through Global; before that the pointers are
    // still null.
    wl_display_roundtrip(display);
    if (!compositor || !shm || !wmBase || (inhibit && !inhibitManager)) {
        std::fprintf(stderr, "idle_inhibitor: the compositor lacks %s\n",
                     !inhibitManager ? "zwp_idle_inhibit_manager_v1" : "a global it needs");
        return 1;
    }
    xdg_wm_base_add_listener(wmBase, &kWmBase, nullptr);
    wl_surface* surface = wl_compositor_create_surface(compositor);
    xdg_surface* xdgSurface = xdg_wm_base_get_xdg_surface(wmBase, surface);
    xdg_surface_add_listener(xdgSurface, &kSurface, nullptr);
    xdg_toplevel* toplevel = xdg_surface_get_toplevel(xdgSurface);
    xdg_toplevel_add_listener(toplevel, &kToplevel, nullptr);
    xdg_toplevel_set_app_id(toplevel, "kxorb-idle-inhibitor");
    xdg_toplevel_set_title(toplevel, "idle inhibitor");
    // This commit has no buffer on purpose: it asks for the first configure, and attaching one
    // earlier is a protocol error.
    wl_surface_commit(surface);
    while (!configured && wl_display_dispatch(display) >= 0) {
    }
    wl_buffer* buffer = GreyBuffer();
    if (!buffer) {
        std::fprintf(stderr, "idle_inhibitor: no buffer\n");
        return 1;
    }
    wl_surface_attach(surface, buffer, 0, 0);
    wl_surface_damage(surface, 0, 0, width, height);
    // Requested ahead of the commit, so the inhibitor already exists when the window appears.
    if (inhibit) zwp_idle_inhibit_manager_v1_create_inhibitor(inhibitManager, surface);
    wl_surface_commit(surface);
    // Waits until the compositor has handled the commit, so "ready" is not printed early.
    wl_display_roundtrip(display);
    std::printf("ready\n");
    // A piped stdout is block-buffered, and the loop below would hold the line back.
    std::fflush(stdout);
    // Held until the program is ended; the compositor drops the inhibitor
    // with the connection.
    while (wl_display_dispatch(display) >= 0) {
    }
    // Reached only when dispatching fails, for example when the compositor goes away.
    return 0;
}
