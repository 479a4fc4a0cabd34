#pragma once

#include "config/settings_controls.h"
#include "director/scene_settings.h"

namespace shell {

// The settings as one value, taken once when the scene is shown: what the
// director reads and what the stage draws.
struct SaverSettings {
    director::SceneSettings scene;
    bool countdownVisible = true;  // the CD setting
};

// Turns the settings values (from the form's controls or the settings file)
// into the scene's settings: colour indexes become material numbers, the
// release date a release moment. The year goes through the strict integer
// conversion: a year that is not a number throws platform::Exception with the
// conversion's message, for the standard error box.
SaverSettings SaverSettingsFrom(const config::SettingsValues& values);

}  // namespace shell
