/*
 * Connects to a Wayland compositor, binds the globals the client uses and turns protocol events
 * into WaylandInput reports and output notices. The C callbacks recover an output, a seat or the
 * client from their data pointer and pass the event on to a member function. Seats remember which
 * surface has the keyboard and the pointer, because key, motion and button events do not name one.
 * After Connect the caller drives everything from its own loop: Flush sends requests, Fd is there
 * to poll, and Dispatch reads and runs the callbacks.
 */
#include "platform/wayland/wayland_client.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

#include <wayland-client.h>

#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace platform {

namespace {

// The versions the client is written for: each listener below handles every
// event up to these.
constexpr std::uint32_t kCompositorVersion = 4;  // 3 brings set_buffer_scale
constexpr std::uint32_t kOutputVersion = 4;      // 2 brings scale and done, 4 the name
// These are upper limits: Global binds the lower of this and the version offered. A seat offered
// at version 8 is bound at 5 and sends no event newer than that; one offered at 3 is bound at 3.
constexpr std::uint32_t kSeatVersion = 5;
constexpr std::uint32_t kWmBaseVersion = 3;
constexpr std::uint32_t kLayerShellVersion = 4;

// --- wl_registry ---
void RegistryGlobal(void* data, wl_registry*, std::uint32_t name, const char* interface, std::uint32_t version) {
    static_cast<WaylandClient*>(data)->Global(name, interface, version);
}
void RegistryGlobalRemove(void* data, wl_registry*, std::uint32_t name) {
    static_cast<WaylandClient*>(data)->GlobalRemove(name);
}
const wl_registry_listener kRegistryListener = {RegistryGlobal, RegistryGlobalRemove};

// --- xdg_wm_base: the compositor checks that the client still answers ---
void WmBasePing(void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); }
const xdg_wm_base_listener kWmBaseListener = {WmBasePing};

// --- wl_output ---
WaylandOutput& OutputOf(void* data) { return *static_cast<WaylandOutput*>(data); }
// These events arrive one by one and just store their value; the output is not reported until the
// done event closes the group.
struct OutputListener {
    static void Geometry(void* data, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
                         const char*, int32_t transform) {
        OutputOf(data).transform = transform;
    }
    static void Mode(void* data, wl_output*, std::uint32_t flags, int32_t width, int32_t height, int32_t) {
        // A compositor may list modes that are not in use; they must not overwrite the current
        // one.
        if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
        OutputOf(data).modeWidth = width;
        OutputOf(data).modeHeight = height;
    }
    static void Scale(void* data, wl_output*, int32_t factor) { OutputOf(data).scale = factor > 0 ? factor : 1; }
    static void Name(void* data, wl_output*, const char* name) { OutputOf(data).name = name ? name : ""; }
    static void Description(void*, wl_output*, const char*) {}
};
void OutputDoneEvent(void* data, wl_output*) { OutputOf(data).client->OutputDone(OutputOf(data)); }
const wl_output_listener kOutputListener = {OutputListener::Geometry, OutputListener::Mode, OutputDoneEvent,
                                            OutputListener::Scale, OutputListener::Name,
                                            OutputListener::Description};

// --- wl_seat, wl_keyboard, wl_pointer ---
using Seat = WaylandClient::Seat;
Seat& SeatOf(void* data) { return *static_cast<Seat*>(data); }

void SeatCapabilitiesEvent(void* data, wl_seat*, std::uint32_t capabilities) {
    SeatOf(data).client->SeatCapabilities(SeatOf(data), capabilities);
}
void SeatName(void*, wl_seat*, const char*) {}
const wl_seat_listener kSeatListener = {SeatCapabilitiesEvent, SeatName};

struct KeyboardListener {
    // The saver needs no key map: any key ends it, whatever it means.
    static void Keymap(void*, wl_keyboard*, std::uint32_t, int32_t fd, std::uint32_t) { close(fd); }
    static void Enter(void* data, wl_keyboard*, std::uint32_t, wl_surface* surface, wl_array* keys) {
        std::vector<std::uint32_t> down;
        const auto* key = static_cast<const std::uint32_t*>(keys->data);
        // The array's size is in bytes: 8 bytes are two keys.
        for (std::size_t i = 0; i < keys->size / sizeof(std::uint32_t); ++i) down.push_back(key[i]);
        SeatOf(data).client->KeyboardEnter(SeatOf(data), surface, down);
    }
    static void Leave(void* data, wl_keyboard*, std::uint32_t, wl_surface*) {
        SeatOf(data).client->KeyboardLeave(SeatOf(data));
    }
    static void Key(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key, std::uint32_t state) {
        SeatOf(data).client->Key(SeatOf(data), key, state == WL_KEYBOARD_KEY_STATE_PRESSED);
    }
    static void Modifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                          std::uint32_t) {}
    static void RepeatInfo(void*, wl_keyboard*, int32_t, int32_t) {}
};
const wl_keyboard_listener kKeyboardListener = {KeyboardListener::Keymap, KeyboardListener::Enter,
                                                KeyboardListener::Leave, KeyboardListener::Key,
                                                KeyboardListener::Modifiers, KeyboardListener::RepeatInfo};

struct PointerListener {
    // Coordinates come as fixed-point numbers with 8 fractional bits, so a raw 384 becomes 1.5.
    static void Enter(void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t x,
                      wl_fixed_t y) {
        SeatOf(data).client->PointerEnter(SeatOf(data), serial, surface, wl_fixed_to_double(x),
                                          wl_fixed_to_double(y));
    }
    static void Leave(void* data, wl_pointer*, std::uint32_t, wl_surface*) {
        SeatOf(data).client->PointerLeave(SeatOf(data));
    }
    static void Motion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
        SeatOf(data).client->PointerMotion(SeatOf(data), wl_fixed_to_double(x), wl_fixed_to_double(y));
    }
    static void Button(void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t state) {
        SeatOf(data).client->PointerButton(SeatOf(data), state == WL_POINTER_BUTTON_STATE_PRESSED);
    }
    static void Axis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
    static void Frame(void*, wl_pointer*) {}
    static void AxisSource(void*, wl_pointer*, std::uint32_t) {}
    static void AxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
    static void AxisDiscrete(void*, wl_pointer*, std::uint32_t, int32_t) {}
};
// Filled by name, so members that a newer libwayland header adds stay null. Events for them do not
// arrive at the seat version bound here.
wl_pointer_listener MakePointerListener() {
    wl_pointer_listener l{};
    l.enter = PointerListener::Enter;
    l.leave = PointerListener::Leave;
    l.motion = PointerListener::Motion;
    l.button = PointerListener::Button;
    l.axis = PointerListener::Axis;
    l.frame = PointerListener::Frame;
    l.axis_source = PointerListener::AxisSource;
    l.axis_stop = PointerListener::AxisStop;
    l.axis_discrete = PointerListener::AxisDiscrete;
    return l;
}
const wl_pointer_listener kPointerListener = MakePointerListener();

}  // namespace

std::unique_ptr<WaylandClient> WaylandClient::Connect(const char* displayName, std::string& error) {
    std::unique_ptr<WaylandClient> client(new WaylandClient());
    client->display_ = wl_display_connect(displayName);
    if (client->display_ == nullptr) {
        // Taken at once, since building the message may allocate and change errno.
        const int code = errno;
        error = std::string("cannot connect to the Wayland display \"") + (displayName ? displayName : "wayland-0") +
                "\"" + (code ? std::string(": ") + std::strerror(code) : std::string());
        return nullptr;
    }
    // The first roundtrip below brings the list of globals, and Global binds them as they are
    // announced. The second waits for the events those new objects send, such as an output's mode
    // and a seat's capabilities.
    client->registry_ = wl_display_get_registry(client->display_);
    // The listener keeps this raw pointer, so the client has to stay at its heap address for as
    // long as the registry lives.
    wl_registry_add_listener(client->registry_, &kRegistryListener, client.get());
    // The globals, then what the outputs and seats say about themselves.
    if (!client->Roundtrip() || !client->Roundtrip()) {
        error = "the Wayland compositor broke the connection at once: " + client->ErrorText();
        return nullptr;
    }
    // The one global that is required here. wl_shm, xdg_wm_base and the layer shell may be
    // missing, and their pointers then stay null.
    if (client->compositor_ == nullptr) {
        error = "the Wayland compositor offers no wl_compositor";
        return nullptr;
    }
    return client;
}

WaylandClient::~WaylandClient() {
    // A failed connect leaves nothing else to destroy.
    if (display_ == nullptr) return;
    // Proxies go before the display they belong to, and a seat's devices before the seat. The
    // flush sends the last requests while the socket is still open.
    for (auto& seat : seats_) {
        if (seat->keyboard) wl_keyboard_destroy(seat->keyboard);
        if (seat->pointer) wl_pointer_destroy(seat->pointer);
        wl_seat_destroy(seat->proxy);
    }
    for (auto& output : outputs_) wl_output_destroy(output->proxy);
    if (layerShell_) zwlr_layer_shell_v1_destroy(layerShell_);
    if (wmBase_) xdg_wm_base_destroy(wmBase_);
    if (shm_) wl_shm_destroy(shm_);
    if (compositor_) wl_compositor_destroy(compositor_);
    if (registry_) wl_registry_destroy(registry_);
    wl_display_flush(display_);
    wl_display_disconnect(display_);
}

// Runs inside event dispatch, at start-up and again when a monitor or seat is plugged in later.
// Globals of other interfaces are ignored. The name is a number the compositor gives the global,
// kept as id because a removal mentions nothing else.
void WaylandClient::Global(std::uint32_t name, const char* interface, std::uint32_t version) {
    const std::string_view which(interface);
    if (which == wl_compositor_interface.name) {
        compositor_ = static_cast<wl_compositor*>(
            wl_registry_bind(registry_, name, &wl_compositor_interface, std::min(version, kCompositorVersion)));
    } else if (which == wl_shm_interface.name) {
        shm_ = static_cast<wl_shm*>(wl_registry_bind(registry_, name, &wl_shm_interface, 1));
    } else if (which == xdg_wm_base_interface.name) {
        wmBase_ = static_cast<xdg_wm_base*>(
            wl_registry_bind(registry_, name, &xdg_wm_base_interface, std::min(version, kWmBaseVersion)));
        xdg_wm_base_add_listener(wmBase_, &kWmBaseListener, this);
    } else if (which == zwlr_layer_shell_v1_interface.name) {
        layerShell_ = static_cast<zwlr_layer_shell_v1*>(
            wl_registry_bind(registry_, name, &zwlr_layer_shell_v1_interface, std::min(version, kLayerShellVersion)));
    } else if (which == wl_output_interface.name && version >= 2) {
        // Outputs older than version 2 are passed over: they send no done event, so their
        // description would never be known to be complete.
        auto output = std::make_unique<WaylandOutput>();
        output->id = name;
        output->client = this;
        output->proxy = static_cast<wl_output*>(
            wl_registry_bind(registry_, name, &wl_output_interface, std::min(version, kOutputVersion)));
        // The listener keeps the address of the object, not of the vector's slot, so outputs_ can
        // grow or shrink without breaking it. The same holds for seats below.
        wl_output_add_listener(output->proxy, &kOutputListener, output.get());
        outputs_.push_back(std::move(output));
    } else if (which == wl_seat_interface.name) {
        auto seat = std::make_unique<Seat>();
        seat->client = this;
        seat->id = name;
        seat->proxy = static_cast<wl_seat*>(
            wl_registry_bind(registry_, name, &wl_seat_interface, std::min(version, kSeatVersion)));
        wl_seat_add_listener(seat->proxy, &kSeatListener, seat.get());
        seats_.push_back(std::move(seat));
    }
}

// The number may belong to an output, a seat or something not tracked here, in which case nothing
// happens.
void WaylandClient::GlobalRemove(std::uint32_t name) {
    for (auto it = outputs_.begin(); it != outputs_.end(); ++it) {
        if ((*it)->id != name) continue;
        // Told first, while FindOutput still finds the output and its proxy is alive, so the
        // handler can let go of what it built on it.
        if (handlers_.outputGone) handlers_.outputGone(name);
        // The release request exists from version 3; an output bound at 2 can only be destroyed on
        // the client's side.
        if (wl_output_get_version((*it)->proxy) >= WL_OUTPUT_RELEASE_SINCE_VERSION)
            wl_output_release((*it)->proxy);
        else
            wl_output_destroy((*it)->proxy);
        // The erase invalidates the iterator, so the loop must end here.
        outputs_.erase(it);
        return;
    }
    for (auto it = seats_.begin(); it != seats_.end(); ++it) {
        if ((*it)->id != name) continue;
        // Zero capabilities destroy the seat's keyboard and pointer and clear their focus, before
        // the seat itself goes.
        SeatCapabilities(**it, 0);
        wl_seat_destroy((*it)->proxy);
        seats_.erase(it);
        return;
    }
}

// The pointer is owned by the client and is good until that output is removed; null for an unknown
// id.
const WaylandOutput* WaylandClient::FindOutput(std::uint32_t id) const {
    for (const auto& output : outputs_)
        if (output->id == id) return output.get();
    return nullptr;
}

// The done event closes every later change too, so outputReady can run more than once for one
// output. Connect sets no handlers itself; described keeps the fact for outputs that finished
// before one was set.
void WaylandClient::OutputDone(WaylandOutput& output) {
    output.described = true;
    if (handlers_.outputReady) handlers_.outputReady(output);
}

// The event carries the full set, not a change. Comparing it with the devices already held makes a
// repeat harmless: a device is made or destroyed only when its bit and its pointer disagree.
void WaylandClient::SeatCapabilities(Seat& seat, std::uint32_t capabilities) {
    const bool keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    const bool pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
    if (keyboard && !seat.keyboard) {
        seat.keyboard = wl_seat_get_keyboard(seat.proxy);
        wl_keyboard_add_listener(seat.keyboard, &kKeyboardListener, &seat);
    } else if (!keyboard && seat.keyboard) {
        wl_keyboard_destroy(seat.keyboard);
        seat.keyboard = nullptr;
        // A destroyed keyboard sends no leave event, so the focus is cleared here.
        seat.keyboardFocus = nullptr;
    }
    if (pointer && !seat.pointer) {
        seat.pointer = wl_seat_get_pointer(seat.proxy);
        wl_pointer_add_listener(seat.pointer, &kPointerListener, &seat);
    } else if (!pointer && seat.pointer) {
        wl_pointer_destroy(seat.pointer);
        seat.pointer = nullptr;
        seat.pointerFocus = nullptr;
    }
}

void WaylandClient::KeyboardEnter(Seat& seat, wl_surface* surface, const std::vector<std::uint32_t>& keys) {
    seat.keyboardFocus = surface;
    // Keys already down when the focus arrives are not reported as presses; they are kept so that
    // Key can recognise their release.
    seat.keysAtEnter = keys;
}

void WaylandClient::KeyboardLeave(Seat& seat) {
    seat.keyboardFocus = nullptr;
    seat.keysAtEnter.clear();
}

// Tells a key pressed on this surface from one held since before it had the focus. If key 28 was
// down on entry, its release is reported with pressedBeforeFocus true; the next press and release
// of 28 are ordinary.
void WaylandClient::Key(Seat& seat, std::uint32_t key, bool pressed) {
    WaylandInput input;
    input.kind = pressed ? WaylandInput::Kind::kKeyDown : WaylandInput::Kind::kKeyUp;
    input.surface = seat.keyboardFocus;
    input.key = key;
    // Both codes are the raw ones from the compositor, so they compare directly without a key map.
    auto held = std::find(seat.keysAtEnter.begin(), seat.keysAtEnter.end(), key);
    if (held != seat.keysAtEnter.end()) {
        // Pressed or released now, the key is this surface's from here on.
        seat.keysAtEnter.erase(held);
        input.pressedBeforeFocus = !pressed;
    }
    Report(input);
}

void WaylandClient::PointerEnter(Seat& seat, std::uint32_t serial, wl_surface* surface, double x, double y) {
    // Set before the report, and used as the surface of the motion and button events that follow.
    seat.pointerFocus = surface;
    // No buffer: no pointer image while it is over the client's surfaces.
    if (hideCursor_) wl_pointer_set_cursor(seat.pointer, serial, nullptr, 0, 0);
    WaylandInput input;
    input.kind = WaylandInput::Kind::kPointerEnter;
    input.surface = surface;
    input.x = x;
    input.y = y;
    Report(input);
}

void WaylandClient::PointerLeave(Seat& seat) { seat.pointerFocus = nullptr; }

// The position is relative to the focused surface, which is null when none has the pointer.
void WaylandClient::PointerMotion(Seat& seat, double x, double y) {
    WaylandInput input;
    input.kind = WaylandInput::Kind::kPointerMotion;
    input.surface = seat.pointerFocus;
    input.x = x;
    input.y = y;
    Report(input);
}

void WaylandClient::PointerButton(Seat& seat, bool pressed) {
    // Releases are dropped: a press alone is reported, without its button or position.
    if (!pressed) return;
    WaylandInput input;
    input.kind = WaylandInput::Kind::kButtonDown;
    input.surface = seat.pointerFocus;
    Report(input);
}

// For polling alone; the display owns the descriptor and closes it on disconnect.
int WaylandClient::Fd() const { return wl_display_get_fd(display_); }

bool WaylandClient::Flush() {
    if (wl_display_flush(display_) >= 0) return true;
    // EAGAIN means the socket is full, not broken. The unsent requests stay queued, and the caller
    // should flush again once the socket can be written.
    return errno == EAGAIN;
}

// Never waits for events: `readable` says whether the caller's poll found data on the socket.
// Handlers run inside this call. False means the connection is lost, and ErrorText then gives the
// reason.
bool WaylandClient::Dispatch(bool readable) {
    // Events already queued first; then, with the queue empty, read the socket.
    while (wl_display_prepare_read(display_) != 0) {
        // wl_display_prepare_read refuses while events are queued, so they are run until it
        // succeeds; a handler may well have queued more.
        if (wl_display_dispatch_pending(display_) < 0) return false;
    }
    if (readable) {
        if (wl_display_read_events(display_) < 0) return false;
    } else {
        // A successful prepare has to be matched by a read or a cancel, or other threads reading
        // this display would wait for it.
        wl_display_cancel_read(display_);
    }
    // The read only queued the events; this runs them. The error is asked for as well, since a
    // handler's own requests may have broken the connection.
    return wl_display_dispatch_pending(display_) >= 0 && wl_display_get_error(display_) == 0;
}

// Blocks until the compositor has answered all requests sent so far, and runs the callbacks for
// events that arrive meanwhile.
bool WaylandClient::Roundtrip() { return wl_display_roundtrip(display_) >= 0; }

std::string WaylandClient::ErrorText() const {
    const int code = wl_display_get_error(display_);
    // EPROTO means the compositor rejected a request. Its own code has a meaning only together
    // with the interface, so both go into the text.
    if (code == EPROTO) {
        const wl_interface* interface = nullptr;
        std::uint32_t id = 0;
        const std::uint32_t protocolCode = wl_display_get_protocol_error(display_, &interface, &id);
        // The interface can be null when the object at fault is no longer known.
        return std::string("protocol error ") + std::to_string(protocolCode) + " on " +
               (interface ? interface->name : "an object");
    }
    // Without an error code strerror would speak of success, so a plain sentence stands in.
    return code ? std::strerror(code) : "the connection closed";
}

}  // namespace platform
