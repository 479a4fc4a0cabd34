#pragma once

#include "shell/command_line.h"

namespace shell {

// The display server a host draws on.
enum class HostServer {
    kEither,   // Wayland where WAYLAND_DISPLAY is set and --x11 does not say otherwise, else X11
    kX11,      // XScreenSaver's hosting: X11 (XWayland on a Wayland desktop)
    kWayland,  // Wayland's layer shell alone
};

// What ends a run on the user's input.
enum class HostInput {
    kSaverRule,    // the saver's input rule (shell/saver_input_hook.h), the input grabbed
    kWindowClose,  // the window's close, or Escape in it
    kNone,         // nothing: the host (or a signal) ends it
};

// How much of the screen the run's drawing spans.
enum class HostCover {
    kNone,      // its own window or surfaces
    kScreen,    // the whole screen, each monitor drawn as a view of its own
    kBareRoot,  // the root window itself when no host names a window: the same
};

// One way of showing the saver, in one row.
struct HostRow {
    SaverHost host;
    const char* name;  // as the command line gives it
    HostServer server;
    // One copy a display. A host's window takes none: a host runs one copy
    // per monitor, and previews beside its own dialog.
    bool takesLock;
    HostInput input;
    HostCover covers;
    // Drawn in a window a host gives (XScreenSaver, xsecurelock): one copy a
    // monitor, each with a seed of its own and only the first monitor's
    // sound; boxes said on stderr (the host's windows lie over ours); a
    // signal ends it at once, as the host waits for its copies to be gone.
    bool inHostWindow;
};

// Every host, read by main (the display server, the lock, the console) and
// by the X11 and Wayland runs (the input rule, the screen, the copies per
// monitor): a new host is a new row.
inline constexpr HostRow kHosts[] = {
    // host                  name            server               lock   input                    covers               in host window
    {SaverHost::FullScreen, "/s",           HostServer::kEither,  true,  HostInput::kSaverRule,   HostCover::kScreen,   false},
    {SaverHost::Window,     "--window",     HostServer::kEither,  true,  HostInput::kWindowClose, HostCover::kNone,     false},
    {SaverHost::Root,       "--root",       HostServer::kX11,     false, HostInput::kNone,        HostCover::kBareRoot, true},
    {SaverHost::WindowId,   "--window-id",  HostServer::kX11,     false, HostInput::kNone,        HostCover::kNone,     true},
    {SaverHost::Background, "--background", HostServer::kWayland, false, HostInput::kNone,        HostCover::kNone,     false},
};

// The row of `host`.
const HostRow& HostOf(SaverHost host);

}  // namespace shell
