#pragma once

namespace platform {

// Turns SIGTERM, SIGINT and SIGHUP into a call of `onTerminate` from the FLTK
// event loop (through a self-pipe), so that the program can close its window,
// show the pointer and release its lock before it exits.
void WatchTerminationSignals(void (*onTerminate)(void* data), void* data);

// From now on such a signal ends the process in the signal handler, by the
// signal's default action: for a copy drawn in a host's window, which has
// nothing to put back (no grabs, no lock, no cover) and whose host waits to
// see it gone before it shows its lock. Nothing is flushed: not for runs
// that write a trace.
void EndAtOnceOnTerminationSignals();

// True once such a signal has arrived.
bool TerminationRequested();

// Ends the process at once, leaving to the system what it frees anyway (the
// X connection with its windows and grabs, the GL driver's threads, the
// sound device): stdio is flushed, then the process ends by the termination
// signal that arrived, if one did, else with `status`.
[[noreturn]] void EndProcessNow(int status);

}  // namespace platform
