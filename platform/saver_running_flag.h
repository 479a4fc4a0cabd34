#pragma once

namespace platform {

// The "a screen saver is running" flag. Linux has no system-wide one, so the
// program keeps its own: set when the saver starts, reset when its window
// closes.
void SetScreenSaverRunning(bool running);
bool ScreenSaverRunning();

}  // namespace platform
