#pragma once

#include "shell/command_line.h"

namespace shell {

// The saver on a Wayland compositor: /s (a layer-shell overlay surface on
// every output with the keyboard to itself, or where the compositor has no
// layer shell a full-screen xdg-shell toplevel on each), --window (an
// ordinary toplevel) and --background (under the windows of every output,
// over its wallpaper, no input taken). Outputs that come and go while it runs get the scene or
// lose it. The scene is stepped once a frame period as on X11; each surface
// is drawn when the compositor has taken its last frame. It ends on the
// saver's input rule (/s), on the window's close or Escape (--window), on
// SIGTERM, SIGINT or SIGHUP, and with status 1 and one line when the
// compositor goes away. Returns the exit status.
int RunWaylandSaver(const Options& options, const char* waylandDisplay);

}  // namespace shell
