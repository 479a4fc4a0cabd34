#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "pictures/picture_folder.h"
#include "dialog/settings_controls.h"

namespace dialog {

// The dialog's controls as plain values, for the rules SettingsControls and
// its functions keep whatever the widgets. They start as the dialog's
// widgets do before anything is shown: no list selections, year "1999",
// delay 20, CD and SoundBox checked, UseDir unchecked, everything enabled,
// the directory list at `startDirectory`. Error boxes are kept as lines.
class FakeSettingsControls : public SettingsControls {
public:
    explicit FakeSettingsControls(const std::string& startDirectory = "/") {
        files_.Follow(pictures::NormalDirectory(startDirectory));
    }

    // Every error box shown so far, one line each.
    std::string Errors() const { return errors_.str(); }

    int ItemIndex(ChoiceList list) const override { return itemIndex_[static_cast<int>(list)]; }
    std::string RelYearText() const override { return relYear_; }
    int PictDelayPosition() const override { return pictDelay_; }
    bool Checked(CheckBox box) const override { return checked_[static_cast<int>(box)]; }
    void SetChecked(CheckBox box, bool checked) override { checked_[static_cast<int>(box)] = checked; }
    std::string CurrentDirectory() const override { return files_.Directory(); }
    std::vector<std::string> PictureFiles() const override { return files_.Files(); }
    bool Enabled(DependentControl control) const override { return enabled_[static_cast<int>(control)]; }
    void SetEnabled(DependentControl control, bool enabled) override {
        enabled_[static_cast<int>(control)] = enabled;
    }
    void ShowError(const std::string& text) override { errors_ << text << '\n'; }

protected:
    void StoreItemIndex(ChoiceList list, int index) override { itemIndex_[static_cast<int>(list)] = index; }
    void StoreRelYearText(std::string text) override { relYear_ = std::move(text); }
    void StorePictDelayPosition(int position) override { pictDelay_ = position; }
    // As the dialog does: checked first, so a failure changes nothing.
    void EnterDirectory(const std::string& directory) override {
        pictures::CheckDirectoryOpens(directory);
        files_.Follow(directory);
    }
    void ForgetPictureFiles() override { files_.Forget(); }

private:
    int itemIndex_[5] = {-1, -1, -1, -1, -1};
    std::string relYear_ = "1999";
    int pictDelay_ = 20;
    bool checked_[3] = {true, true, false};
    bool enabled_[6] = {true, true, true, true, true, true};
    pictures::DeferredPictureFiles files_;
    std::ostringstream errors_;
};

}  // namespace dialog
