#pragma once

namespace platform {

// SDL's audio start-up asks libdbus for the session bus, and libdbus, finding
// no address and no bus at $XDG_RUNTIME_DIR/bus, starts one itself
// (dbus-launch and a dbus-daemon) that outlives the saver: one pair per
// display, left behind for good. Where there is no bus, this process and its
// libraries are told so (an address no bus is reached at), so nothing is
// started; a bus that is there stays found as before. Before any thread
// starts: it sets the environment.
void NoSessionBusToBeStarted();

}  // namespace platform
