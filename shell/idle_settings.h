#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "shell/command_line.h"

namespace shell {

// The idle resident's settings: the settings file's own section for them,
// "[Idle]" with Wait=SECONDS, LockAfter=SECONDS (0: no lock) and
// LockCommand=CMD, then the command line, which wins.
struct IdleSettings {
    long waitSeconds = 300;
    std::optional<long> lockAfterSeconds;  // none: the saver never locks
    std::string lockCommand = "loginctl lock-session";
};

inline constexpr const char* kIdleSection = "Idle";

// From the text of a settings file. A value that is not a whole number in
// its range is said on `problems` (one line each) and left at its default.
IdleSettings IdleSettingsFrom(const std::string& fileText, const Options& options, std::ostream& problems);

// From the user's settings file.
IdleSettings LoadIdleSettings(const Options& options, std::ostream& problems);

}  // namespace shell
