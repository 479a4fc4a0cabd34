#pragma once

#include <string>
#include <vector>

#include "shell/command_line.h"

namespace shell {

// The command line of the saver a resident starts: "/s" and the options of
// `options` that shape the saver (the settings for the run, the frame
// delay, the frame rate, the seed, --x11), so that what the user gave the
// resident reaches every saver it starts. Argument 0 is the program's name.
std::vector<std::string> SaverCommandLine(const Options& options);

}  // namespace shell
