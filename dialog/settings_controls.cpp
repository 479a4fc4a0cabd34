/*
 * Carries the settings between a config::Settings and the dialog's controls. ShowSettings fills
 * the controls and SettingsFromControls reads them back, while the setters bring each value into
 * range before handing it to the Store functions. The picture directory has a state of its own:
 * missingDirectory_ holds a stored directory that could not be entered, so that saving gives back
 * that one and not the current directory.
 */
#include "dialog/settings_controls.h"

#include <algorithm>
#include <iterator>

namespace dialog {

int ItemCount(ChoiceList list) {
    switch (list) {
    case ChoiceList::ColBody:
    case ChoiceList::ColHead:
    case ChoiceList::ColOther:
        return static_cast<int>(std::size(config::kColourNames));
    case ChoiceList::RelMonth:
        return static_cast<int>(std::size(config::kMonthNames));
    case ChoiceList::RelDay:
        return config::kDayCount;
    }
    // A value outside the enumeration has no items, so SelectItem then selects nothing.
    return 0;
}

// An index out of range becomes -1, no selection, and is not moved to the nearest item: an index
// equal to ItemCount gives -1, not the last entry.
void SettingsControls::SelectItem(ChoiceList list, int index) {
    StoreItemIndex(list, index >= 0 && index < ItemCount(list) ? index : -1);
}

void SettingsControls::SetRelYearText(std::string_view text) { StoreRelYearText(config::MaskedYearText(text)); }

void SettingsControls::SetPictDelayPosition(int position) {
    StorePictDelayPosition(std::clamp(position, config::kMinPictDelay, config::kMaxPictDelay));
}

// A directory whose normal form is empty changes nothing, not even a missing directory being kept.
// Errors from entering one are passed on to the caller.
void SettingsControls::ChangeDirectory(std::string_view directory) {
    const std::string normal = pictures::NormalDirectory(directory);
    if (normal.empty()) return;
    // Entering any directory is the user's new choice, the current one too
    // while a missing one is kept; a failure keeps the missing one.
    std::optional<std::string> kept = std::move(missingDirectory_);
    // A moved-from optional still counts as holding a value, so without the reset StoredDirectory
    // would go on returning the missing directory's leftover string.
    missingDirectory_.reset();
    try {
        // The current directory is normally not entered again. After KeepMissingDirectory it has
        // to be, because that call made the controls forget their picture files.
        if (normal != CurrentDirectory() || kept) EnterDirectory(normal);
    } catch (...) {
        missingDirectory_ = std::move(kept);
        throw;
    }
}

// The current directory stays as it is; only what StoredDirectory reports changes, until
// ChangeDirectory succeeds.
void SettingsControls::KeepMissingDirectory(std::string stored) {
    missingDirectory_ = std::move(stored);
    ForgetPictureFiles();
}

std::string SettingsControls::StoredDirectory() const {
    return missingDirectory_ ? *missingDirectory_ : CurrentDirectory();
}

// Works from the two check boxes alone, so it has to run again whenever either of them changes.
void EnableDependentControls(SettingsControls& controls) {
    const bool useDir = controls.Checked(CheckBox::UseDir);
    for (const DependentControl c : {DependentControl::DirectoryList, DependentControl::PictureCount}) {
        controls.SetEnabled(c, useDir);
    }
    const bool cd = controls.Checked(CheckBox::CD);
    for (const DependentControl c : {DependentControl::ReleaseDateLabel, DependentControl::RelMonth,
                                     DependentControl::RelDay, DependentControl::RelYear}) {
        controls.SetEnabled(c, cd);
    }
}

void ShowSettings(SettingsControls& controls, const config::Settings& settings) {
    controls.SelectItem(ChoiceList::ColBody, settings.colBody);
    controls.SelectItem(ChoiceList::ColHead, settings.colHead);
    controls.SelectItem(ChoiceList::ColOther, settings.colOther);
    controls.SelectItem(ChoiceList::RelMonth, settings.relMonth);
    controls.SelectItem(ChoiceList::RelDay, settings.relDay);
    controls.SetRelYearText(settings.relYear);
    controls.SetPictDelayPosition(settings.pictDelay);
    controls.SetChecked(CheckBox::CD, settings.countDown);
    controls.SetChecked(CheckBox::SoundBox, settings.sound);
    // Windows then set the drive list from the directory's first letter;
    // Linux has no drives, so there is nothing to follow.
    try {
        // Only a DirectoryError is handled here; any other exception leaves the controls partly
        // filled.
        controls.ChangeDirectory(settings.pictureDirectory);
    } catch (const pictures::DirectoryError& error) {
        // Not a reason to lose the setting: kept as stored, the loading goes
        // on with UsePics and the enabling rule.
        controls.ShowError(error.what());
        // Has to follow the failed ChangeDirectory, which has just put back whatever missing
        // directory was kept before; this replaces it with the one from these settings.
        controls.KeepMissingDirectory(settings.pictureDirectory);
    }
    controls.SetChecked(CheckBox::UseDir, settings.usePics);
    // Comes last because it reads the CD and UseDir boxes set above.
    EnableDependentControls(controls);
}

config::Settings SettingsFromControls(const SettingsControls& controls) {
    config::Settings settings;
    settings.colBody = controls.ItemIndex(ChoiceList::ColBody);
    settings.colHead = controls.ItemIndex(ChoiceList::ColHead);
    settings.colOther = controls.ItemIndex(ChoiceList::ColOther);
    settings.relMonth = controls.ItemIndex(ChoiceList::RelMonth);
    settings.relDay = controls.ItemIndex(ChoiceList::RelDay);
    settings.relYear = controls.RelYearText();
    settings.pictDelay = controls.PictDelayPosition();
    settings.countDown = controls.Checked(CheckBox::CD);
    settings.sound = controls.Checked(CheckBox::SoundBox);
    // Taking CurrentDirectory here would overwrite a setting whose directory is merely absent for
    // now, such as one on an unmounted disk.
    settings.pictureDirectory = controls.StoredDirectory();
    settings.usePics = controls.Checked(CheckBox::UseDir);
    return settings;
}

}  // namespace dialog
