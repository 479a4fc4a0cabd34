/*
 * Picks X11 or Wayland from the options and the two display variables, or gives a one-line problem
 * instead. The configuration dialog is settled first, then hosts whose row ties them to one
 * server, and last those that can use either.
 */
#include "shell/display_host.h"

#include "shell/host_table.h"

namespace shell {

namespace {

bool Set(const char* variable) { return variable != nullptr && variable[0] != '\0'; }

// The non-empty line marks the failure; kX11 only fills the host field.
HostChoice Problem(const std::string& line) { return {DisplayHost::kX11, line}; }

}  // namespace

HostChoice ChooseDisplayHost(const Options& options, const char* waylandDisplay, const char* x11Display) {
    const bool wayland = Set(waylandDisplay);
    const bool x11 = Set(x11Display);
    if (options.action == Action::Configure) {
        if (x11) return {DisplayHost::kX11, {}};
        return Problem(wayland ? "the configuration dialog is an X11 program and DISPLAY is not set: "
                                 "it runs under XWayland where the desktop offers it"
                               : "the configuration dialog is an X11 program and DISPLAY is not set");
    }
    const HostRow& row = HostOf(options.host);
    switch (row.server) {
        case HostServer::kX11: return {DisplayHost::kX11, {}};
        case HostServer::kWayland:
            // Tested before the Wayland display, so --x11 is named as the conflict even when
            // WAYLAND_DISPLAY is unset too.
            if (options.forceX11)
                return Problem(std::string(row.name) + " draws on Wayland's layer shell: not with --x11");
            if (!wayland)
                return Problem(std::string(row.name) + " needs a Wayland desktop, and WAYLAND_DISPLAY is not set");
            return {DisplayHost::kWayland, {}};
        case HostServer::kEither: break;
    }
    // With both displays set and no --x11 this is passed over, and Wayland wins below.
    if (options.forceX11 || (!wayland && x11)) return {DisplayHost::kX11, {}};
    if (wayland) return {DisplayHost::kWayland, {}};
    return Problem("no display to draw on: neither WAYLAND_DISPLAY (Wayland) nor DISPLAY (X11) is set "
                   "(without a desktop, try: xvfb-run -s '-screen 0 1280x720x24' kxorb-saver /s)");
}

}  // namespace shell
