#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "config/picture_directory.h"
#include "config/settings.h"

namespace config {

enum class ChoiceList { ColBody, ColHead, ColOther, RelMonth, RelDay };

// Number of items in the list.
int ItemCount(ChoiceList list);

enum class CheckBox { CD, SoundBox, UseDir };

// Controls whose enabled state EnableDependentControls sets. There are no
// drives on Linux, so no drive list.
enum class DependentControl { DirectoryList, PictureCount, ReleaseDateLabel, RelMonth, RelDay, RelYear };

// The settings form's controls, the only store of the settings at run time.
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
    // A settings file that is there but could not be read (its keys took
    // their defaults): one line on stderr, and a box in the dialog.
    virtual void ShowUnreadableSettings(const std::string& text) = 0;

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
void ShowSettings(SettingsControls& controls, const Settings& settings);

// The values the controls hold: what OK saves.
Settings SettingsFromControls(const SettingsControls& controls);

// Controls as plain values, for runs without a window and for tests. They
// start in the form's design-time states: no list selections, year "1999",
// delay 20, CD and SoundBox checked, UseDir unchecked, everything enabled,
// the directory list at `startDirectory` (its pictures, when asked for,
// empty if it can't be read). Error boxes are written to `messages` as one line,
// "caption: text".
class PlainSettingsControls : public SettingsControls {
public:
    explicit PlainSettingsControls(std::string startDirectory = WorkingDirectory(),
                                   std::string errorCaption = "KX:ORB Rarerivude Screen Saver",
                                   std::ostream* messages = nullptr);

    int ItemIndex(ChoiceList list) const override;
    std::string RelYearText() const override;
    int PictDelayPosition() const override;
    bool Checked(CheckBox box) const override;
    void SetChecked(CheckBox box, bool checked) override;
    std::string CurrentDirectory() const override;
    std::vector<std::string> PictureFiles() const override;
    bool Enabled(DependentControl control) const override;
    void SetEnabled(DependentControl control, bool enabled) override;
    // Both write to stderr unless another stream was given.
    void ShowError(const std::string& text) override;
    void ShowUnreadableSettings(const std::string& text) override;

protected:
    void StoreItemIndex(ChoiceList list, int index) override;
    void StoreRelYearText(std::string text) override;
    void StorePictDelayPosition(int position) override;
    void EnterDirectory(const std::string& directory) override;
    void ForgetPictureFiles() override;

private:
    int itemIndex_[5] = {-1, -1, -1, -1, -1};
    std::string relYear_ = "1999";
    int pictDelay_ = 20;
    bool checked_[3] = {true, true, false};
    bool enabled_[6] = {true, true, true, true, true, true};
    DeferredPictureFiles files_;
    std::string errorCaption_;
    std::ostream* messages_;
};

// The settings as plain values with the picture list, read from the
// controls; kept for the runs that still take their settings from a form: the selected indexes (-1 for none), the texts, the switches and
// the picture list. The list is read only when UseDir is checked, since
// nothing else looks at it; left empty otherwise.
struct SettingsValues {
    int colBody = -1;
    int colHead = -1;
    int colOther = -1;
    int relMonth = -1;
    int relDay = -1;
    std::string relYear;
    int pictDelay = 20;
    bool cd = true;
    bool soundBox = true;
    std::string pictureDirectory;
    bool useDir = false;
    std::vector<std::string> pictureFiles;
};

enum class PictureList {
    kWhenUsed,  // read with the rest when UseDir is checked
    kLeftOut,   // never read: the caller takes it later, when it is needed
};

SettingsValues ReadSettingsValues(const SettingsControls& controls,
                                  PictureList list = PictureList::kWhenUsed);

}  // namespace config
