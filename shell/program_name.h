#pragma once

namespace shell {

// The program's name, as its messages begin and window managers know it.
constexpr const char* kProgramName = "kxorb-saver";
// The saver's title: its try-out window's and its error boxes' caption.
constexpr const char* kSaverTitle = "KX:ORB Rarerivude Screen Saver";

}  // namespace shell
