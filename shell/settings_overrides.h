#pragma once

#include "config/settings.h"
#include "shell/command_line.h"

namespace shell {

// Puts the command line's settings for this run (colours, picture delay,
// external pictures and their folder, countdown and release date, sound) in
// place of the loaded ones; a setting the line does not give stays as loaded.
// The settings file itself is never written from a run.
void ApplyOverrides(const Options& options, config::Settings& settings);

}  // namespace shell
