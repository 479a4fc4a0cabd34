#pragma once

#include <string>
#include <string_view>

#include "config/settings.h"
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

// The file read into the controls: LoadSettingsFile, its one message (a
// file that is there but can't be read) through ShowUnreadableSettings, then
// ShowSettings. For the runs that still hold their settings in controls.
void LoadSettings(SettingsControls& controls, const std::string& path);

// SaveSettingsFile of SettingsFromControls. Throws IniError naming the file;
// nothing is written then.
void SaveSettings(const SettingsControls& controls, const std::string& path);

}  // namespace config
