#pragma once

namespace platform {

// The program's name as it is installed and run: the prefix of every line on
// stderr, the usage's first word, the version line, and the name and class
// window managers know the saver's window by.
inline constexpr const char* kProgramName = "kxorb-saver";

// The saver's title: its try-out window's and its error boxes' caption.
inline constexpr const char* kSaverTitle = "KX:ORB Rarerivude Screen Saver";

}  // namespace platform
