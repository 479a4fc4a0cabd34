/*
 * Turns parsed options back into an argument list for a new saver process. An option goes in only
 * when it was given or differs from its default, and its value follows as an argument of its own;
 * what is left out falls to the settings and defaults the saver itself starts with.
 */
#include "shell/saver_command_line.h"

#include <cstdio>

#include "config/settings.h"
#include "platform/program_name.h"

namespace shell {

namespace {

// Three states: with "sound", true adds --sound, false adds --no-sound, and an unset value adds
// nothing.
void OnOff(std::vector<std::string>& line, const std::optional<bool>& value, const char* name) {
    if (value) line.push_back(std::string(*value ? "--" : "--no-") + name);
}

// The option carries the colour's name, not its number, so the index must lie within kColourNames.
void Colour(std::vector<std::string>& line, const std::optional<int>& index, const char* option) {
    if (!index) return;
    line.push_back(option);
    line.emplace_back(config::kColourNames[*index]);
}

}  // namespace

std::vector<std::string> SaverCommandLine(const Options& options) {
    std::vector<std::string> line = {platform::kProgramName, "/s"};
    if (options.forceX11) line.push_back("--x11");
    const Options defaults;
    if (options.delayMicroseconds != defaults.delayMicroseconds) {
        line.push_back("--delay");
        line.push_back(std::to_string(options.delayMicroseconds));
    }
    if (options.showFps) line.push_back("--fps");
    if (options.haveSeed) {
        line.push_back("--seed");
        line.push_back(std::to_string(options.seed));
    }
    Colour(line, options.bodyColour, "--body-colour");
    Colour(line, options.headColour, "--head-colour");
    Colour(line, options.otherColour, "--other-colour");
    if (options.pictureDelay) {
        line.push_back("--picture-delay");
        line.push_back(std::to_string(*options.pictureDelay));
    }
    OnOff(line, options.externalPictures, "pictures");
    if (options.pictureDirectory) {
        line.push_back("--picture-dir");
        line.push_back(*options.pictureDirectory);
    }
    OnOff(line, options.countdown, "countdown");
    if (options.releaseDate) {
        // Month and day are padded to two digits: 7 March 2025 gives 2025-03-07, ten characters
        // and the terminator.
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", options.releaseDate->year, options.releaseDate->month,
                      options.releaseDate->day);
        line.push_back("--release");
        line.push_back(date);
    }
    OnOff(line, options.sound, "sound");
    return line;
}

}  // namespace shell
