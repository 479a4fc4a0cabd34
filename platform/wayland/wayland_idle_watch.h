#pragma once

#include <cstdint>
#include <string>

struct wl_display;
struct wl_registry;
struct wl_seat;
struct ext_idle_notifier_v1;
struct ext_idle_notification_v1;
struct org_kde_kwin_idle;
struct org_kde_kwin_idle_timeout;

namespace platform {

// A Wayland compositor's idle time: a notification on the first seat that
// the compositor sends when the seat has had no input for the wait, and
// again at the next input. ext-idle-notify-v1 where it is offered (KWin 5.27,
// newer wlroots), else KDE's org_kde_kwin_idle (sway 1.7, KWin). Both are
// held back by the compositor's idle inhibitors (a video player's, sway's
// inhibit_idle), so what inhibits the desktop's own blanking inhibits the
// saver too.
class WaylandIdleWatch {
public:
    enum class Protocol { kNone, kExtIdleNotify, kKdeIdle };

    WaylandIdleWatch() = default;
    ~WaylandIdleWatch();
    WaylandIdleWatch(const WaylandIdleWatch&) = delete;
    WaylandIdleWatch& operator=(const WaylandIdleWatch&) = delete;

    // Connects (null: $WAYLAND_DISPLAY) and reads the globals. False with one
    // line in Error() when there is no compositor.
    bool Connect(const char* displayName);
    // Which protocol the compositor offers, once connected.
    Protocol Offered() const;
    // Asks for the notification at `waitMs`. False with Error() when the
    // compositor offers neither protocol or has no seat.
    bool Watch(std::int64_t waitMs);
    void Close();

    int Fd() const;
    // Call before sleeping on Fd(): sends what is queued. False when the
    // connection is gone.
    bool Flush();
    struct Changes {
        bool idle = false;
        bool active = false;
        bool lost = false;
    };
    // Reads and dispatches what arrived (call when Fd() is readable).
    Changes Process();

    // Counts as input where the protocol allows (org_kde_kwin_idle); false
    // where it doesn't (ext-idle-notify-v1 has no such request).
    bool SimulateUserActivity();

    const std::string& Error() const { return error_; }
    static const char* ProtocolName(Protocol protocol);

private:
    static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
    static void GlobalRemove(void*, wl_registry*, std::uint32_t) {}
    static void Idled(void* data, ext_idle_notification_v1*);
    static void Resumed(void* data, ext_idle_notification_v1*);
    static void KdeIdle(void* data, org_kde_kwin_idle_timeout*);
    static void KdeResumed(void* data, org_kde_kwin_idle_timeout*);

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_seat* seat_ = nullptr;
    ext_idle_notifier_v1* notifier_ = nullptr;
    ext_idle_notification_v1* notification_ = nullptr;
    org_kde_kwin_idle* kdeIdle_ = nullptr;
    org_kde_kwin_idle_timeout* kdeTimeout_ = nullptr;
    Changes pending_;
    std::string error_;
};

}  // namespace platform
