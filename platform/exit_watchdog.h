#pragma once

namespace platform {

// Keeps the end of the program from being held by a frame thread that is
// stuck (in a write to a stalled reader, a listing of a hung share, the GL
// driver): once the end is asked for, the process ends within
// kExitGraceMilliseconds whatever that thread is doing, with the status it
// would have had. Its thread is the only one that acts then: it takes no
// lock the frame thread may hold and writes nothing through stdio. The X
// connection closing with the process releases the grabs.
constexpr int kExitGraceMilliseconds = 1000;

struct ExitWatchdogOptions {
    // The X display whose input ends the saver (a key, a button, the
    // pointer moving), seen on a connection of the watchdog's own through
    // the raw input events that come even while the saver grabs the input.
    // Null: no input watched.
    const char* inputDisplay = nullptr;
    // The status that input would have ended the saver with.
    int inputStatus = 0;
};

// Starts the watchdog's thread (once; later calls change nothing). False
// when it can't (said on stderr); the program runs on without it.
bool StartExitWatchdog(const ExitWatchdogOptions& options);

// The frame thread's loop went round: it can still answer input. Cheap
// enough for every event and tick.
void ExitWatchdogBeat();

// The program has begun to end, with `status`: it is over within the grace
// period.
void ExitWatchdogEndRequested(int status);

// A termination signal arrived: the process ends by it within the grace
// period. Async-signal-safe, for the signal handler.
void ExitWatchdogSignalArrived(int signal);

}  // namespace platform
