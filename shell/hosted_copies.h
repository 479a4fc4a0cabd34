#pragma once

#include <cstdint>
#include <vector>

#include "platform/screen_monitors.h"
#include "shell/command_line.h"

namespace shell {

// XScreenSaver and xsecurelock run one copy of the saver per monitor, each in
// a window of its own, all started in the same second.

// The scene's seed: --seed when given; else the clock's seconds, mixed with
// the host's window when there is one, so that each monitor's copy shows a
// scene of its own.
std::uint32_t SceneSeed(const Options& options, std::uint32_t clockSeconds, unsigned long hostWindow);

// Whether a copy in a host window lying at `host` plays sound: not when the
// window covers exactly a monitor other than the first (another copy covers
// the first and plays), so that a beep sounds once; a preview or any other
// window plays.
bool HostedCopyPlaysSound(const platform::ScreenRect& host, const std::vector<platform::ScreenRect>& monitors);

}  // namespace shell
