/*
 * Converts the year first, so that a bad one throws before any scene value is filled in, then
 * copies the rest across.
 */
#include "shell/saver_settings.h"

#include "config/strict_integer.h"
#include "countdown/release_moment.h"
#include "platform/application.h"

namespace shell {

SaverSettings SaverSettingsFrom(const config::SettingsValues& values) {
    int year = 0;
    try {
        year = config::StrToInt(values.relYear);
    } catch (const config::NotAnInteger& error) {
        // Rethrown as the platform's exception type, keeping the message.
        throw platform::Exception(error.what());
    }
    SaverSettings settings;
    director::SceneSettings& scene = settings.scene;
    scene.release = countdown::MakeReleaseMoment(year, values.relMonth, values.relDay);
    scene.pictDelay = values.pictDelay;
    scene.useDir = values.useDir;
    scene.pictureFiles = values.pictureFiles;
    scene.sound = values.soundBox;
    // Colour indexes count from 0 and material numbers from 1, so index 0 becomes material 1.
    scene.bodyColour = values.colBody + 1;
    scene.headColour = values.colHead + 1;
    scene.otherColour = values.colOther + 1;
    settings.countdownVisible = values.cd;
    return settings;
}

}  // namespace shell
