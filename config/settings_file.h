#pragma once

#include <string>
#include <string_view>

#include "config/settings_controls.h"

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

// Reads the eleven settings into the controls in the file's order and
// applies EnableDependentControls. A file that is there but can't be read
// (ReadIniText's problems) is reported once, naming it, and every key takes
// its default. A picture directory that can't be entered shows its message
// and is kept as the stored one (KeepMissingDirectory), so that neither it
// nor UsePics is lost while a share is not mounted; the loading goes on.
// Never throws for the file's content.
void LoadSettings(SettingsControls& controls, const std::string& path);

// Writes the eleven settings from the controls in the file's order as one
// read of the file, all values applied, one atomic replace (IniFile::
// WriteValues). Throws IniError naming the file; nothing is written then.
void SaveSettings(const SettingsControls& controls, const std::string& path);

}  // namespace config
