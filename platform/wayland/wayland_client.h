#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct wl_compositor;
struct wl_display;
struct wl_keyboard;
struct wl_output;
struct wl_pointer;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct wl_surface;
struct xdg_wm_base;
struct zwlr_layer_shell_v1;

namespace platform {

class WaylandClient;

// One output (monitor) as the compositor describes it.
struct WaylandOutput {
    std::uint32_t id = 0;  // its registry name
    wl_output* proxy = nullptr;
    std::string name;  // the connector ("HEADLESS-1", "DP-2"), when the compositor says
    int modeWidth = 0;  // the current mode, in pixels, before the transform
    int modeHeight = 0;
    int transform = 0;  // wl_output's transform
    int scale = 1;
    bool described = false;  // its first description is complete ("done")
    WaylandClient* client = nullptr;  // the client it belongs to, for its listener
};

// Input on one of the client's surfaces, as the saver's rules need it.
struct WaylandInput {
    enum class Kind { kKeyDown, kKeyUp, kButtonDown, kPointerEnter, kPointerMotion };
    Kind kind = Kind::kKeyDown;
    wl_surface* surface = nullptr;  // where the pointer or the keyboard focus is
    double x = 0;                   // pointer position on that surface, surface coordinates
    double y = 0;
    std::uint32_t key = 0;   // evdev key code
    // kKeyUp of a key that was already down when the surface got the
    // keyboard: its press was meant for another program.
    bool pressedBeforeFocus = false;
};

// The connection to a Wayland compositor: its globals (compositor, the
// shells, outputs as they come and go, seats with their keyboards and
// pointers). Events are dispatched from Dispatch; what the saver needs of
// them reaches it through the handlers.
class WaylandClient {
public:
    struct Handlers {
        // An output was described for the first time or anew, or went away
        // (then after the call its proxy is gone).
        std::function<void(const WaylandOutput&)> outputReady;
        std::function<void(std::uint32_t id)> outputGone;
        std::function<void(const WaylandInput&)> input;
    };

    // Connects to the display named by WAYLAND_DISPLAY (null: libwayland's
    // default rule) and reads its globals and outputs. Null with one line in
    // `error` when there is no compositor or it lacks wl_compositor.
    static std::unique_ptr<WaylandClient> Connect(const char* displayName, std::string& error);
    ~WaylandClient();
    WaylandClient(const WaylandClient&) = delete;
    WaylandClient& operator=(const WaylandClient&) = delete;

    void SetHandlers(Handlers handlers) { handlers_ = std::move(handlers); }
    // The pointer's image is taken away over every surface of the client.
    void HideCursor(bool hide) { hideCursor_ = hide; }

    wl_display* Display() const { return display_; }
    wl_compositor* Compositor() const { return compositor_; }
    // Shared memory buffers, for frames drawn on the CPU; null when offered none.
    wl_shm* Shm() const { return shm_; }
    xdg_wm_base* WmBase() const { return wmBase_; }
    zwlr_layer_shell_v1* LayerShell() const { return layerShell_; }
    const std::vector<std::unique_ptr<WaylandOutput>>& Outputs() const { return outputs_; }
    const WaylandOutput* FindOutput(std::uint32_t id) const;

    // The connection's file descriptor, to wait on.
    int Fd() const;
    // Sends what is queued; false when the connection is broken. EAGAIN
    // (the socket is full) is not an error: the rest goes out later.
    bool Flush();
    // Reads what the compositor sent, if `readable`, and dispatches every
    // event; false when the connection is broken or the compositor reported
    // a protocol error.
    bool Dispatch(bool readable);
    bool Roundtrip();
    // Why the connection broke, in a few words.
    std::string ErrorText() const;

    // One seat with its keyboard and pointer; public for the listeners.
    struct Seat {
        WaylandClient* client = nullptr;
        std::uint32_t id = 0;
        wl_seat* proxy = nullptr;
        wl_keyboard* keyboard = nullptr;
        wl_pointer* pointer = nullptr;
        wl_surface* keyboardFocus = nullptr;
        wl_surface* pointerFocus = nullptr;
        std::vector<std::uint32_t> keysAtEnter;  // down when the focus came
    };

    // Listener entry points, public for the C callbacks only.
    void Global(std::uint32_t name, const char* interface, std::uint32_t version);
    void GlobalRemove(std::uint32_t name);
    void OutputDone(WaylandOutput& output);
    void SeatCapabilities(Seat& seat, std::uint32_t capabilities);
    void KeyboardEnter(Seat& seat, wl_surface* surface, const std::vector<std::uint32_t>& keys);
    void KeyboardLeave(Seat& seat);
    void Key(Seat& seat, std::uint32_t key, bool pressed);
    void PointerEnter(Seat& seat, std::uint32_t serial, wl_surface* surface, double x, double y);
    void PointerLeave(Seat& seat);
    void PointerMotion(Seat& seat, double x, double y);
    void PointerButton(Seat& seat, bool pressed);

private:
    WaylandClient() = default;
    void Report(const WaylandInput& input) {
        if (handlers_.input) handlers_.input(input);
    }

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    xdg_wm_base* wmBase_ = nullptr;
    zwlr_layer_shell_v1* layerShell_ = nullptr;
    std::vector<std::unique_ptr<WaylandOutput>> outputs_;
    std::vector<std::unique_ptr<Seat>> seats_;
    Handlers handlers_;
    bool hideCursor_ = false;
};

}  // namespace platform
