/*
 * Keeps one process-wide flag, false until set, behind setter and getter.
 */
#include "platform/saver_running_flag.h"

namespace platform {

namespace {
bool saverRunning = false;
}

void SetScreenSaverRunning(bool running) { saverRunning = running; }
bool ScreenSaverRunning() { return saverRunning; }

}  // namespace platform
