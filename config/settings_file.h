#pragma once

#include <string>
#include <string_view>

#include "config/settings.h"

namespace config {

inline constexpr std::string_view kSettingsFileName = "KX-ORB Rarerivude Screen Saver.ini";

// The picture directory when the file names none: the root.
inline constexpr std::string_view kDefaultPictureDirectory = "/";

// The settings file of this user, the same for the saver and the dialog:
// in $XDG_CONFIG_HOME when that is an absolute path, else in $HOME/.config,
// else in the account's home directory's .config; empty when none is known.
// Per user rather than machine-wide, so one user can't steer another's saver.
std::string SettingsFilePath();

// The same, from given values of $XDG_CONFIG_HOME and $HOME (null when unset),
// without the account fallback.
std::string SettingsFilePathFor(const char* xdgConfigHome, const char* home);

}  // namespace config
