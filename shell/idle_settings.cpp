/*
 * Settles the idle resident's settings in three layers: the struct's defaults, what the settings
 * file's text gives, then the command line's options. IdleSettingsFrom does this on text alone,
 * and LoadIdleSettings fetches that text first. Without a path the text stays empty, so defaults
 * and options decide.
 */
#include "shell/idle_settings.h"

#include "config/ini_file.h"
#include "config/settings_file.h"

namespace shell {

namespace {

// A key's whole number of seconds, at least `low`, when it is there.
std::optional<long> ReadSeconds(const std::string& text, const char* key, long low, std::ostream& problems) {
    const std::optional<std::string> value = config::FindProfileValue(text, kIdleSection, key);
    // A missing key and an empty value both count as not set, so the default stays and no message
    // is written.
    if (!value || value->empty()) return std::nullopt;
    const std::optional<int> number = config::ParseProfileInteger(*value);
    if (!number || *number < low) {
        problems << "the settings' [" << kIdleSection << "] " << key << "=" << *value << " is not a whole number of "
                 << low << " or more seconds; it is left out\n";
        return std::nullopt;
    }
    return *number;
}

}  // namespace

IdleSettings IdleSettingsFrom(const std::string& fileText, const Options& options, std::ostream& problems) {
    IdleSettings settings;
    if (const auto wait = ReadSeconds(fileText, "Wait", 1, problems)) settings.waitSeconds = *wait;
    // LockAfter=0 sets the delay to none and LockAfter=600 to 600; a missing or refused value
    // leaves it untouched.
    if (const auto lockAfter = ReadSeconds(fileText, "LockAfter", 0, problems))
        settings.lockAfterSeconds = *lockAfter > 0 ? lockAfter : std::nullopt;
    const std::optional<std::string> command = config::FindProfileValue(fileText, kIdleSection, "LockCommand");
    if (command && !command->empty()) settings.lockCommand = *command;

    // The options must come last, as each one given overwrites what the file set.
    if (options.idleSeconds) settings.waitSeconds = *options.idleSeconds;
    if (options.lockAfterSeconds) settings.lockAfterSeconds = *options.lockAfterSeconds;
    if (options.lockCommand) settings.lockCommand = *options.lockCommand;
    return settings;
}

IdleSettings LoadIdleSettings(const Options& options, std::ostream& problems) {
    const std::string path = config::SettingsFilePath();
    config::IniText text;
    if (!path.empty()) text = config::ReadIniText(path);
    if (!text.problem.empty()) problems << "the settings file " << path << ": " << text.problem << "\n";
    return IdleSettingsFrom(text.text, options, problems);
}

}  // namespace shell
