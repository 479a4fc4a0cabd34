#pragma once

#include "shell/command_line.h"

namespace shell {

// `kxorb-saver --idle SECONDS` (or --resident): stays resident on its display
// or compositor, draws nothing, and starts the saver (this program, "/s"
// and the run's options, as a child) each time the user has been idle the
// wait and nothing inhibits it, until SIGTERM, SIGINT or SIGHUP. It sleeps in
// poll() on the idle source's connection, the saver child and the signals;
// the server or the compositor says when the user goes idle. With a lock
// time, the lock command runs once the saver has run that long, and the
// saver is stopped when it succeeds. Returns the exit status.
int RunIdleResident(const Options& options);

}  // namespace shell
