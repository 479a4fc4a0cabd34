#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pictures/picture_folder.h"
#include "config/settings.h"

namespace dialog {

enum class ChoiceList { ColBody, ColHead, ColOther, RelMonth, RelDay };

// Number of items in the list.
int ItemCount(ChoiceList list);

enum class CheckBox { CD, SoundBox, UseDir };

// Controls whose enabled state EnableDependentControls sets. There are no
// drives on Linux, so no drive list.
enum class DependentControl { DirectoryList, PictureCount, ReleaseDateLabel, RelMonth, RelDay, RelYear };

// The dialog's controls, which hold the copy of the settings the user edits.
// The setters here keep each control's rules (list range, scroll range,
// year places, directory change) whatever the widgets behind them.
class SettingsControls {
public:
    virtual ~SettingsControls() = default;

    // Selected index, or -1 when the list has no selection.
    virtual int ItemIndex(ChoiceList list) const = 0;
    // An index outside the list leaves the list without a selection.
    void SelectItem(ChoiceList list, int index);

    virtual std::string RelYearText() const = 0;
    void SetRelYearText(std::string_view text);

    virtual int PictDelayPosition() const = 0;
    // Kept within kMinPictDelay..kMaxPictDelay.
    void SetPictDelayPosition(int position);

    virtual bool Checked(CheckBox box) const = 0;
    virtual void SetChecked(CheckBox box, bool checked) = 0;

    // The directory list's current directory, absolute and normal.
    virtual std::string CurrentDirectory() const = 0;
    // Moves the directory list, and with it the hidden "*.jpg" file list, to
    // `directory` (relative to the working directory if not absolute). An
    // empty text or the current directory changes nothing. Throws
    // DirectoryError when it can't be entered; both lists then stay.
    void ChangeDirectory(std::string_view directory);
    // The hidden file list: full paths of the pictures of the current
    // directory, listed the first time it is asked for after the directory
    // list moved.
    virtual std::vector<std::string> PictureFiles() const = 0;

    // The stored picture directory could not be entered (a share not
    // mounted): it is kept as the setting, with an empty file list, until
    // the user enters a directory; the directory list stays where it was.
    void KeepMissingDirectory(std::string stored);
    const std::optional<std::string>& MissingDirectory() const { return missingDirectory_; }
    // The picture directory to store: the kept missing one, else the
    // directory list's current directory.
    std::string StoredDirectory() const;

    virtual bool Enabled(DependentControl control) const = 0;
    virtual void SetEnabled(DependentControl control, bool enabled) = 0;

    // The platform's error box with `text`.
    virtual void ShowError(const std::string& text) = 0;

protected:
    // `index` is within the list or -1.
    virtual void StoreItemIndex(ChoiceList list, int index) = 0;
    virtual void StoreRelYearText(std::string text) = 0;
    // `position` is within the scroll range.
    virtual void StorePictDelayPosition(int position) = 0;
    // `directory` is absolute and normal, and not the current one unless a
    // missing directory was kept. Checks that it opens (CheckDirectoryOpens)
    // before changing anything, so a failure
    // leaves every control as it was, then moves both lists and raises the
    // directory list's change event.
    virtual void EnterDirectory(const std::string& directory) = 0;
    // Empties the hidden file list (the directory list stays).
    virtual void ForgetPictureFiles() = 0;

private:
    std::optional<std::string> missingDirectory_;
};

// The dialog's enabling rule: the directory controls follow UseDir, the
// release-date controls follow CD.
void EnableDependentControls(SettingsControls& controls);

// Shows `settings` in the controls in the file's order, then applies
// EnableDependentControls. A picture directory that can't be entered shows
// its message and is kept as the stored one (KeepMissingDirectory), so that
// neither it nor UsePics is lost while a share is not mounted.
void ShowSettings(SettingsControls& controls, const config::Settings& settings);

// The values the controls hold: what OK saves.
config::Settings SettingsFromControls(const SettingsControls& controls);

}  // namespace dialog
