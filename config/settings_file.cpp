#include "config/settings_file.h"

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

#include "config/ini_file.h"

namespace config {

namespace {

enum class Stored { Index, Year, Delay, Check, Directory };

struct SettingKey {
    std::string_view section;
    std::string_view key;
    Stored stored;
    int defaultNumber;  // list index, seconds, or 1/0 for a switch
    std::string_view defaultText;
    ChoiceList list = ChoiceList::ColBody;
    CheckBox box = CheckBox::CD;
};

// The file's keys in the order they are read and written.
constexpr SettingKey kSettingKeys[] = {
    {"Colours", "Body", Stored::Index, 2, "", ChoiceList::ColBody},
    {"Colours", "Head", Stored::Index, 6, "", ChoiceList::ColHead},
    {"Colours", "Other", Stored::Index, 7, "", ChoiceList::ColOther},
    {"Release Date", "Month", Stored::Index, 4, "", ChoiceList::RelMonth},
    {"Release Date", "Day", Stored::Index, 18, "", ChoiceList::RelDay},
    {"Release Date", "Year", Stored::Year, 0, "1999"},
    {"Misc", "Delay", Stored::Delay, 20, ""},
    {"Misc", "CountDown", Stored::Check, 1, "", {}, CheckBox::CD},
    {"Misc", "Sound", Stored::Check, 1, "", {}, CheckBox::SoundBox},
    {"Misc", "Picture Directory", Stored::Directory, 0, kDefaultPictureDirectory},
    {"Misc", "UsePics", Stored::Check, 0, "", {}, CheckBox::UseDir},
};

std::string InConfigDir(std::string directory) {
    return directory + "/" + std::string(kSettingsFileName);
}

}  // namespace

std::string SettingsFilePathFor(const char* xdgConfigHome, const char* home) {
    if (xdgConfigHome && xdgConfigHome[0] == '/') return InConfigDir(xdgConfigHome);
    if (home && home[0] == '/') return InConfigDir(std::string(home) + "/.config");
    return {};
}

std::string SettingsFilePath() {
    std::string path = SettingsFilePathFor(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    if (!path.empty()) return path;
    if (const passwd* account = getpwuid(getuid()); account && account->pw_dir && account->pw_dir[0] == '/') {
        return InConfigDir(std::string(account->pw_dir) + "/.config");
    }
    return {};
}

void LoadSettings(SettingsControls& controls, const std::string& path) {
    const IniFile file(path);
    if (!file.ReadProblem().empty()) {
        controls.ShowUnreadableSettings("cannot read the settings file " + path + " (" +
                                        file.ReadProblem() + "); the defaults are used");
    }
    for (const SettingKey& s : kSettingKeys) {
        switch (s.stored) {
        case Stored::Index:
            controls.SelectItem(s.list, file.ReadInteger(s.section, s.key, s.defaultNumber));
            break;
        case Stored::Year:
            controls.SetRelYearText(file.ReadString(s.section, s.key, s.defaultText));
            break;
        case Stored::Delay:
            controls.SetPictDelayPosition(file.ReadInteger(s.section, s.key, s.defaultNumber));
            break;
        case Stored::Check:
            controls.SetChecked(s.box, file.ReadBool(s.section, s.key, s.defaultNumber != 0));
            break;
        case Stored::Directory:
            // Windows then set the drive list from the directory's first
            // letter; Linux has no drives, so there is nothing to follow.
            {
                const std::string stored = file.ReadString(s.section, s.key, s.defaultText);
                try {
                    controls.ChangeDirectory(stored);
                } catch (const DirectoryError& error) {
                    // Not a reason to lose the setting: kept as stored, the
                    // loading goes on with UsePics and the enabling rule.
                    controls.ShowError(error.what());
                    controls.KeepMissingDirectory(stored);
                }
            }
            break;
        }
    }
    EnableDependentControls(controls);
}

void SaveSettings(const SettingsControls& controls, const std::string& path) {
    std::vector<ProfileValue> values;
    for (const SettingKey& s : kSettingKeys) {
        std::string value;
        switch (s.stored) {
        case Stored::Index: value = std::to_string(controls.ItemIndex(s.list)); break;
        case Stored::Year: value = controls.RelYearText(); break;
        case Stored::Delay: value = std::to_string(controls.PictDelayPosition()); break;
        case Stored::Check: value = controls.Checked(s.box) ? "1" : "0"; break;
        case Stored::Directory: value = controls.StoredDirectory(); break;
        }
        values.push_back(ProfileValue{std::string(s.section), std::string(s.key), std::move(value)});
    }
    IniFile(path).WriteValues(values);
}

}  // namespace config
