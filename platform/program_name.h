#pragma once

namespace platform {

// The program's name as it is installed and run: the prefix of every line on
// stderr, the usage's first word and the version line.
inline constexpr const char* kProgramName = "kxorb-saver";

}  // namespace platform
