#pragma once

#include <string>

#include "shell/command_line.h"

namespace shell {

// The window system a run with windows uses.
enum class DisplayHost { kX11, kWayland };

struct HostChoice {
    DisplayHost host = DisplayHost::kX11;
    // One line when the run can't go on with the displays there are.
    std::string problem;
};

// The host's server as its row says (shell/host_table.h): XScreenSaver's
// hosting (--root, --window-id, $XSCREENSAVER_WINDOW) stays X11 (XWayland on
// a Wayland desktop); /s and --window use Wayland when WAYLAND_DISPLAY is set
// and --x11 does not say otherwise; --background is Wayland's alone. The
// configuration dialog is X11's. A variable set to the empty
// text counts as unset. Null: unset.
HostChoice ChooseDisplayHost(const Options& options, const char* waylandDisplay, const char* x11Display);

}  // namespace shell
