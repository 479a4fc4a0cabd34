#pragma once

namespace platform {

// Turns SIGTERM, SIGINT and SIGHUP into a call of `onTerminate` from the FLTK
// event loop (through a self-pipe), so that the program can close its window,
// show the pointer and release its lock before it exits.
void WatchTerminationSignals(void (*onTerminate)(void* data), void* data);

// True once such a signal has arrived.
bool TerminationRequested();

}  // namespace platform
