#pragma once

#include "shell/command_line.h"

namespace shell {

// --trace FILE without a window: steps the scene as fast as it can.
int RunTrace(const Options& options);

}  // namespace shell
