/*
 * Carries the settings between a Settings object and a per-user INI file. One table pairs each
 * section and key with a pointer to the member that holds its value, and loading and saving both
 * walk that table, so they agree on names and order. Loading bounds the numbers and shortens the
 * year on the way in, while saving writes the members as they stand. The path functions pick the
 * file from the environment first and the account entry last, giving an empty string when no
 * absolute directory turns up.
 */
#include "config/settings_file.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include <pwd.h>
#include <unistd.h>

#include "config/ini_file.h"
#include "config/settings.h"

namespace config {

namespace {

// Selects both the conversion and the member pointer a row uses. A new kind needs a case in the
// load switch and in the save switch.
enum class Stored { Index, Year, Delay, Check, Directory };

// One key of the file and the member of Settings that holds it.
struct SettingKey {
    std::string_view section;
    std::string_view key;
    Stored stored;
    int defaultNumber;  // list index, seconds, or 1/0 for a switch
    std::string_view defaultText;
    // Only the pointer that matches `stored` is ever followed; the others stay null, so a row
    // whose kind and pointer disagree would go through a null member pointer.
    int Settings::*number = nullptr;       // Index, Delay
    int listSize = 0;                      // Index: the list's length
    bool Settings::*flag = nullptr;        // Check
    std::string Settings::*text = nullptr;  // Year, Directory
};

constexpr int kColourCount = static_cast<int>(std::size(kColourNames));
constexpr int kMonthCount = static_cast<int>(std::size(kMonthNames));

// The file's keys in the order they are read and written.
const SettingKey kSettingKeys[] = {
    {"Colours", "Body", Stored::Index, 2, "", &Settings::colBody, kColourCount},
    {"Colours", "Head", Stored::Index, 6, "", &Settings::colHead, kColourCount},
    {"Colours", "Other", Stored::Index, 7, "", &Settings::colOther, kColourCount},
    {"Release Date", "Month", Stored::Index, 4, "", &Settings::relMonth, kMonthCount},
    {"Release Date", "Day", Stored::Index, 18, "", &Settings::relDay, kDayCount},
    {"Release Date", "Year", Stored::Year, 0, "1999", nullptr, 0, nullptr, &Settings::relYear},
    {"Misc", "Delay", Stored::Delay, 20, "", &Settings::pictDelay},
    {"Misc", "CountDown", Stored::Check, 1, "", nullptr, 0, &Settings::countDown},
    {"Misc", "Sound", Stored::Check, 1, "", nullptr, 0, &Settings::sound},
    {"Misc", "Picture Directory", Stored::Directory, 0, kDefaultPictureDirectory, nullptr, 0, nullptr,
     &Settings::pictureDirectory},
    {"Misc", "UsePics", Stored::Check, 0, "", nullptr, 0, &Settings::usePics},
};

std::string InConfigDir(std::string directory) {
    return directory + "/" + std::string(kSettingsFileName);
}

}  // namespace

std::string SettingsFilePathFor(const char* xdgConfigHome, const char* home) {
    // Testing the first character also turns away a variable that is set but empty, which then
    // falls through to $HOME just as an unset one does.
    if (xdgConfigHome && xdgConfigHome[0] == '/') return InConfigDir(xdgConfigHome);
    if (home && home[0] == '/') return InConfigDir(std::string(home) + "/.config");
    return {};
}

std::string SettingsFilePath() {
    std::string path = SettingsFilePathFor(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    if (!path.empty()) return path;
    // The entry belongs to the C library and a later lookup may overwrite it, so the directory is
    // copied into a string straight away.
    if (const passwd* account = getpwuid(getuid()); account && account->pw_dir && account->pw_dir[0] == '/') {
        return InConfigDir(std::string(account->pw_dir) + "/.config");
    }
    return {};
}

// Compares each member the key table stores. A new setting needs a term here too, or two objects
// that differ only in it would count as equal.
bool Settings::operator==(const Settings& o) const {
    return colBody == o.colBody && colHead == o.colHead && colOther == o.colOther &&
           relMonth == o.relMonth && relDay == o.relDay && relYear == o.relYear &&
           pictDelay == o.pictDelay && countDown == o.countDown && sound == o.sound &&
           pictureDirectory == o.pictureDirectory && usePics == o.usePics;
}

std::string MaskedYearText(std::string_view text) {
    std::size_t characters = 0;
    std::size_t end = 0;
    for (; end < text.size(); ++end) {
        const bool continuation = (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80;
        // Counts UTF-8 characters, not bytes, and stops at the lead byte of the first one too
        // many, so no character is split. With four places, "19995" stops at end = 4 and gives
        // "1999".
        if (!continuation && characters++ == kRelYearPlaces) break;
    }
    return std::string(text.substr(0, end));
}

Settings LoadSettingsFile(const std::string& path, std::ostream& messages) {
    const IniFile file(path);
    // A read problem is only reported: the loop below still runs and fills each member through the
    // same lookups and bounds.
    if (!file.ReadProblem().empty()) {
        messages << "cannot read the settings file " << path << " (" << file.ReadProblem()
                 << "); the defaults are used\n";
    }
    Settings settings;
    for (const SettingKey& s : kSettingKeys) {
        switch (s.stored) {
        case Stored::Index: {
            const int index = file.ReadInteger(s.section, s.key, s.defaultNumber);
            // An index the list can't hold becomes -1, no selection, rather than the default; an
            // index equal to listSize is already outside.
            settings.*s.number = index >= 0 && index < s.listSize ? index : -1;
            break;
        }
        case Stored::Year:
            settings.*s.text = MaskedYearText(file.ReadString(s.section, s.key, s.defaultText));
            break;
        case Stored::Delay:
            settings.*s.number =
                std::clamp(file.ReadInteger(s.section, s.key, s.defaultNumber), kMinPictDelay, kMaxPictDelay);
            break;
        case Stored::Check:
            settings.*s.flag = file.ReadBool(s.section, s.key, s.defaultNumber != 0);
            break;
        case Stored::Directory:
            settings.*s.text = file.ReadString(s.section, s.key, s.defaultText);
            break;
        }
    }
    return settings;
}

void SaveSettingsFile(const Settings& settings, const std::string& path) {
    std::vector<ProfileValue> values;
    // The rows are gathered first and handed over in a single WriteValues call. An index of -1 is
    // written as "-1" and loads as no selection again.
    for (const SettingKey& s : kSettingKeys) {
        std::string value;
        switch (s.stored) {
        case Stored::Index:
        case Stored::Delay: value = std::to_string(settings.*s.number); break;
        case Stored::Year:
        case Stored::Directory: value = settings.*s.text; break;
        case Stored::Check: value = settings.*s.flag ? "1" : "0"; break;
        }
        values.push_back(ProfileValue{std::string(s.section), std::string(s.key), std::move(value)});
    }
    IniFile(path).WriteValues(values);
}

}  // namespace config
