/*
 * Builds a run's settings in a fixed order: file, overrides, then the year check, so that the year
 * tested is the one the run will use.
 */
#include "shell/run_settings.h"

#include <iostream>
#include <sstream>
#include <string>

#include "config/settings_file.h"
#include "config/strict_integer.h"
#include "platform/program_name.h"
#include "shell/settings_overrides.h"

namespace shell {

config::Settings LoadRunSettings(const Options& options) {
    std::ostringstream problems;
    config::Settings settings = config::LoadSettingsFile(config::SettingsFilePath(), problems);
    // Each of the loader's lines said as the program's own.
    std::istringstream lines(problems.str());
    // The loader writes into a string first, because each line needs the program's name in front.
    for (std::string line; std::getline(lines, line);) std::cerr << platform::kProgramName << ": " << line << "\n";
    ApplyOverrides(options, settings);
    try {
        // The number itself is dropped: relYear stays text, and only the exception matters here.
        config::StrToInt(settings.relYear);
    } catch (const config::NotAnInteger& error) {
        const config::Settings defaults;
        std::cerr << platform::kProgramName << ": the release year in the settings: " << error.what()
                  << "; " << defaults.relYear << " is used\n";
        settings.relYear = defaults.relYear;
    }
    return settings;
}

}  // namespace shell
