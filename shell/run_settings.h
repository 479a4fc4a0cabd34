#pragma once

#include "config/settings.h"
#include "shell/command_line.h"

namespace shell {

// The settings of a saver, recorder or trace run, taken once at its start:
// the user's settings file (what can't be read is said on stderr and takes
// its default), then the command line's overrides for this run. A year that
// is not a whole number is said on stderr and the default year is used, so
// that a damaged file never keeps the saver from starting.
config::Settings LoadRunSettings(const Options& options);

}  // namespace shell
