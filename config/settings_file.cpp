#include "config/settings_file.h"

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

#include "config/ini_file.h"
#include "config/settings.h"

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

bool Settings::operator==(const Settings& o) const {
    return colBody == o.colBody && colHead == o.colHead && colOther == o.colOther &&
           relMonth == o.relMonth && relDay == o.relDay && relYear == o.relYear &&
           pictDelay == o.pictDelay && countDown == o.countDown && sound == o.sound &&
           pictureDirectory == o.pictureDirectory && usePics == o.usePics;
}

namespace {

// Where each key of the table lives in a Settings value.
int* IndexField(Settings& s, ChoiceList list) {
    switch (list) {
        case ChoiceList::ColBody: return &s.colBody;
        case ChoiceList::ColHead: return &s.colHead;
        case ChoiceList::ColOther: return &s.colOther;
        case ChoiceList::RelMonth: return &s.relMonth;
        case ChoiceList::RelDay: return &s.relDay;
    }
    return &s.colBody;
}

bool* CheckField(Settings& s, CheckBox box) {
    switch (box) {
        case CheckBox::CD: return &s.countDown;
        case CheckBox::SoundBox: return &s.sound;
        case CheckBox::UseDir: return &s.usePics;
    }
    return &s.countDown;
}

}  // namespace

Settings LoadSettingsFile(const std::string& path, std::ostream& messages) {
    const IniFile file(path);
    if (!file.ReadProblem().empty()) {
        messages << "cannot read the settings file " << path << " (" << file.ReadProblem()
                 << "); the defaults are used\n";
    }
    Settings settings;
    for (const SettingKey& s : kSettingKeys) {
        switch (s.stored) {
        case Stored::Index: {
            const int index = file.ReadInteger(s.section, s.key, s.defaultNumber);
            *IndexField(settings, s.list) = index >= 0 && index < ItemCount(s.list) ? index : -1;
            break;
        }
        case Stored::Year:
            settings.relYear = MaskedYearText(file.ReadString(s.section, s.key, s.defaultText));
            break;
        case Stored::Delay: {
            const int delay = file.ReadInteger(s.section, s.key, s.defaultNumber);
            settings.pictDelay = delay < kMinPictDelay ? kMinPictDelay : delay > kMaxPictDelay ? kMaxPictDelay : delay;
            break;
        }
        case Stored::Check:
            *CheckField(settings, s.box) = file.ReadBool(s.section, s.key, s.defaultNumber != 0);
            break;
        case Stored::Directory:
            settings.pictureDirectory = file.ReadString(s.section, s.key, s.defaultText);
            break;
        }
    }
    return settings;
}

void SaveSettingsFile(const Settings& settings, const std::string& path) {
    Settings copy = settings;
    std::vector<ProfileValue> values;
    for (const SettingKey& s : kSettingKeys) {
        std::string value;
        switch (s.stored) {
        case Stored::Index: value = std::to_string(*IndexField(copy, s.list)); break;
        case Stored::Year: value = copy.relYear; break;
        case Stored::Delay: value = std::to_string(copy.pictDelay); break;
        case Stored::Check: value = *CheckField(copy, s.box) ? "1" : "0"; break;
        case Stored::Directory: value = copy.pictureDirectory; break;
        }
        values.push_back(ProfileValue{std::string(s.section), std::string(s.key), std::move(value)});
    }
    IniFile(path).WriteValues(values);
}

}  // namespace config
