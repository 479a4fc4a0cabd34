/*
 * Turns a Wayland compositor's idle notifications into flags that a poll loop can read. Connect
 * binds a seat and the idle managers the registry announces, Watch asks one of them for a
 * notification, and from then on the caller flushes, sleeps on Fd() and calls Process. The events
 * of both protocols end in the same two handlers, which write pending_; Process clears it,
 * dispatches and returns it. Handlers run inside dispatching calls, so pending_ needs no lock
 * while one thread uses the object.
 */
#include "platform/wayland/wayland_idle_watch.h"

#include <cerrno>
#include <cstring>

#include <wayland-client.h>

#include "ext-idle-notify-v1-client-protocol.h"
#include "kde-idle-client-protocol.h"

namespace platform {

const char* WaylandIdleWatch::ProtocolName(Protocol protocol) {
    switch (protocol) {
        case Protocol::kExtIdleNotify: return "ext-idle-notify-v1";
        case Protocol::kKdeIdle: return "org_kde_kwin_idle";
        case Protocol::kNone: break;
    }
    return "none";
}

WaylandIdleWatch::~WaylandIdleWatch() { Close(); }

// The null tests keep the first global of each kind: a second seat is passed over instead of
// overwriting, and leaking, the bound proxy. Version 1 is asked for because each announced global
// supports at least that.
void WaylandIdleWatch::Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                              std::uint32_t) {
    auto* self = static_cast<WaylandIdleWatch*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !self->seat_) {
        self->seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0 && !self->notifier_) {
        self->notifier_ =
            static_cast<ext_idle_notifier_v1*>(wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
    } else if (std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0 && !self->kdeIdle_) {
        self->kdeIdle_ =
            static_cast<org_kde_kwin_idle*>(wl_registry_bind(registry, name, &org_kde_kwin_idle_interface, 1));
    }
}

// Idled and Resumed clear each other's flag, so when both events arrive in one Process the later
// one wins: idle, then input, returns active alone.
void WaylandIdleWatch::Idled(void* data, ext_idle_notification_v1*) {
    auto* self = static_cast<WaylandIdleWatch*>(data);
    self->pending_.idle = true;
    self->pending_.active = false;
}

void WaylandIdleWatch::Resumed(void* data, ext_idle_notification_v1*) {
    auto* self = static_cast<WaylandIdleWatch*>(data);
    self->pending_.active = true;
    self->pending_.idle = false;
}

// The shared handlers don't look at their proxy argument, so null can stand in for it.
void WaylandIdleWatch::KdeIdle(void* data, org_kde_kwin_idle_timeout*) { Idled(data, nullptr); }
void WaylandIdleWatch::KdeResumed(void* data, org_kde_kwin_idle_timeout*) { Resumed(data, nullptr); }

bool WaylandIdleWatch::Connect(const char* displayName) {
    Close();
    display_ = wl_display_connect(displayName);
    if (!display_) {
        error_ = std::string("can't connect to the Wayland compositor ") + (displayName ? displayName : "") + ": " +
                 std::strerror(errno);
        return false;
    }
    // Static because libwayland keeps the pointer to the listener, not a copy of it.
    static const wl_registry_listener kRegistryListener = {Global, GlobalRemove};
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistryListener, this);
    // The globals arrive before the round trip's own reply, so once it returns Offered and Watch
    // can rely on the proxies bound in Global.
    if (wl_display_roundtrip(display_) < 0) {
        error_ = "the Wayland compositor closed the connection";
        Close();
        return false;
    }
    return true;
}

WaylandIdleWatch::Protocol WaylandIdleWatch::Offered() const {
    if (notifier_) return Protocol::kExtIdleNotify;
    if (kdeIdle_) return Protocol::kKdeIdle;
    return Protocol::kNone;
}

bool WaylandIdleWatch::Watch(std::int64_t waitMs) {
    if (!display_) return false;
    if (!seat_) {
        error_ = "the Wayland compositor has no seat";
        return false;
    }
    // Both protocols take unsigned 32-bit milliseconds, so waitMs has to lie between 0 and
    // 4294967295 (about 49 days); five minutes is 300000.
    const auto timeout = static_cast<std::uint32_t>(waitMs);
    if (notifier_) {
        static const ext_idle_notification_v1_listener kListener = {Idled, Resumed};
        notification_ = ext_idle_notifier_v1_get_idle_notification(notifier_, timeout, seat_);
        ext_idle_notification_v1_add_listener(notification_, &kListener, this);
    } else if (kdeIdle_) {
        static const org_kde_kwin_idle_timeout_listener kListener = {KdeIdle, KdeResumed};
        kdeTimeout_ = org_kde_kwin_idle_get_idle_timeout(kdeIdle_, seat_, timeout);
        org_kde_kwin_idle_timeout_add_listener(kdeTimeout_, &kListener, this);
    } else {
        error_ = "the Wayland compositor offers neither ext-idle-notify-v1 nor org_kde_kwin_idle";
        return false;
    }
    return Flush();
}

// Every proxy has to go before the display is disconnected. The pointers are then cleared, so that
// a second Close returns at once and Global's null tests let the next Connect bind again. error_
// is left alone: Connect sets it before closing.
void WaylandIdleWatch::Close() {
    if (!display_) return;
    if (notification_) ext_idle_notification_v1_destroy(notification_);
    if (notifier_) ext_idle_notifier_v1_destroy(notifier_);
    if (kdeTimeout_) org_kde_kwin_idle_timeout_release(kdeTimeout_);
    if (kdeIdle_) org_kde_kwin_idle_destroy(kdeIdle_);
    if (seat_) wl_seat_destroy(seat_);
    if (registry_) wl_registry_destroy(registry_);
    wl_display_disconnect(display_);
    display_ = nullptr;
    registry_ = nullptr;
    seat_ = nullptr;
    notifier_ = nullptr;
    notification_ = nullptr;
    kdeIdle_ = nullptr;
    kdeTimeout_ = nullptr;
}

int WaylandIdleWatch::Fd() const { return display_ ? wl_display_get_fd(display_) : -1; }

bool WaylandIdleWatch::Flush() {
    if (!display_) return false;
    while (wl_display_flush(display_) < 0) {
        if (errno != EAGAIN) return false;
    }
    return true;
}

WaylandIdleWatch::Changes WaylandIdleWatch::Process() {
    pending_ = {};
    if (!display_ || wl_display_prepare_read(display_) != 0) {
        // A non-zero prepare_read means events are already queued, so these are dispatched without
        // reading the socket; bytes still on it keep Fd() readable for the next call.
        if (display_ && wl_display_dispatch_pending(display_) >= 0) return pending_;
        pending_.lost = true;
        return pending_;
    }
    if (wl_display_read_events(display_) < 0 || wl_display_dispatch_pending(display_) < 0) pending_.lost = true;
    return pending_;
}

// kdeTimeout_ is set only when Watch took the KDE protocol, so this is false as well where both
// are offered and the other was preferred.
bool WaylandIdleWatch::SimulateUserActivity() {
    if (!kdeTimeout_) return false;
    org_kde_kwin_idle_timeout_simulate_user_activity(kdeTimeout_);
    return Flush();
}

}  // namespace platform
