#include "shell/run_settings.h"

#include <iostream>

#include "config/settings_file.h"
#include "config/strict_integer.h"
#include "platform/program_name.h"
#include "shell/settings_overrides.h"

namespace shell {

config::Settings LoadRunSettings(const Options& options) {
    config::Settings settings = config::LoadSettingsFile(config::SettingsFilePath(), std::cerr);
    ApplyOverrides(options, settings);
    try {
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
