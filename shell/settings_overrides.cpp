#include "shell/settings_overrides.h"

#include <cstdio>

namespace shell {

void ApplyOverrides(const Options& options, config::Settings& settings) {
    if (options.bodyColour) settings.colBody = *options.bodyColour;
    if (options.headColour) settings.colHead = *options.headColour;
    if (options.otherColour) settings.colOther = *options.otherColour;
    if (options.pictureDelay) settings.pictDelay = *options.pictureDelay;
    if (options.externalPictures) settings.usePics = *options.externalPictures;
    if (options.pictureDirectory) settings.pictureDirectory = *options.pictureDirectory;
    if (options.countdown) settings.countDown = *options.countdown;
    if (options.releaseDate) {
        // The settings keep the month and the day as list indexes from 0, and
        // the year as the four places of its field.
        char year[8];
        std::snprintf(year, sizeof year, "%04d", options.releaseDate->year);
        settings.relYear = year;
        settings.relMonth = options.releaseDate->month - 1;
        settings.relDay = options.releaseDate->day - 1;
    }
    if (options.sound) settings.sound = *options.sound;
}

}  // namespace shell
