#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/settings.h"
#include "dialog/settings_controls.h"
#include "platform/application.h"

class Fl_Box;
class Fl_Button;
class Fl_Check_Button;
class Fl_Choice;
class Fl_Widget;

namespace dialog {

class DelayScrollBar;
class DialogPreview;
class DialogWindow;
class DropDownList;
class FolderList;
class LinkLabel;
class TabOrderGroup;
class YearInput;

// What OK says when the year is empty or half typed, and saves nothing.
inline constexpr const char* kYearUnfinishedText =
    "The release year needs four digits before OK can save the settings.";

// The preview's pace: the saver's 60 frames a second. A timer as fast as the
// machine allows would burn a core for a preview that is counted in frames.
inline constexpr long kPreviewFrameMicroseconds = 16667;

// The configuration dialog, the main window when the program is started to
// configure. Created, it shows a copy of the settings file's values in its
// controls; OK saves what they hold.
class SettingsDialog : public platform::TForm, public SettingsControls {
public:
    SettingsDialog();
    ~SettingsDialog() override;

    Fl_Window* Window() override;
    void FormCreate() override;
    void FormShow() override;
    void FormHide() override;
    void FormClose() override;

    // The display offers no OpenGL: the preview's band stays black, and
    // showing the form says why in one line on stderr.
    void SetPreviewUnavailable(const std::string& reason);
    const DialogPreview& Preview() const { return *preview_; }

    // The dialog's window was unmapped (minimised, or hidden by another
    // client) or mapped again while the form is shown: the preview stops,
    // its textures and context released, and starts again.
    void WindowUnmapped();
    void WindowMapped();

    // The handlers of the form's controls and its timer.
    void PreviewTimerTick();
    void OKBtnClick();
    void CancelBtnClick();
    void CDClick();
    void UseDirClick();
    void DirectoryListChange();
    void TypePathClick();
    void WebLinkClick();
    void MailLinkClick();

    // SettingsControls
    int ItemIndex(ChoiceList list) const override;
    std::string RelYearText() const override;
    int PictDelayPosition() const override;
    bool Checked(CheckBox box) const override;
    void SetChecked(CheckBox box, bool checked) override;
    std::string CurrentDirectory() const override;
    std::vector<std::string> PictureFiles() const override;
    bool Enabled(DependentControl control) const override;
    void SetEnabled(DependentControl control, bool enabled) override;
    void ShowError(const std::string& text) override;

    // The picture count label's text.
    std::string PictureCountText() const;
    // The hidden file list's length, without copying it.
    int PictureFileCount() const { return static_cast<int>(PictureFileList.Files().size()); }
    // Item index of the file list: the file's full path.
    const std::string& PictureFile(int index) const {
        return PictureFileList.Files()[static_cast<std::size_t>(index)];
    }

protected:
    void StoreItemIndex(ChoiceList list, int index) override;
    void StoreRelYearText(std::string text) override;
    void StorePictDelayPosition(int position) override;
    void EnterDirectory(const std::string& directory) override;
    void ForgetPictureFiles() override;

private:
    template <class Member>
    void Bind(Fl_Widget* widget, Member handler);
    void StartPreview();
    void StopPreview();
    Fl_Choice* Choice(ChoiceList list) const;
    Fl_Widget* Dependent(DependentControl control) const;
    void FillDirectoryList();
    void ShowDirectoryPath();
    void ShowPictureCount();
    void DirectoryListClick();
    // A settings file that is there but could not be read (its keys took
    // their defaults): a box when the dialog is what the user opened, else
    // one line on stderr.
    void ShowUnreadableSettings(const std::string& text);

    // The widgets' callbacks; they outlive the widgets, which go with window_.
    std::vector<std::unique_ptr<std::function<void()>>> callbacks_;
    std::unique_ptr<DialogWindow> window_;
    TabOrderGroup* ControlsGroup = nullptr;
    DropDownList* ColBody = nullptr;
    DropDownList* ColHead = nullptr;
    DropDownList* ColOther = nullptr;
    Fl_Check_Button* CD = nullptr;
    Fl_Box* ReleaseDateLabel = nullptr;
    DropDownList* RelMonth = nullptr;
    DropDownList* RelDay = nullptr;
    YearInput* RelYear = nullptr;
    Fl_Check_Button* SoundBox = nullptr;
    DelayScrollBar* PictDelay = nullptr;
    Fl_Check_Button* UseDir = nullptr;
    Fl_Box* PictureCount = nullptr;
    Fl_Box* DirectoryPath = nullptr;  // the list's current directory, shortened to fit
    FolderList* DirectoryList = nullptr;
    Fl_Button* TypePathBtn = nullptr;  // a folder typed in, in place of the list's
    Fl_Button* OKBtn = nullptr;
    Fl_Button* CancelBtn = nullptr;
    LinkLabel* WebLink = nullptr;   // none when the build has no address
    LinkLabel* MailLink = nullptr;
    std::unique_ptr<DialogPreview> preview_;  // after window_: it goes first
    platform::TTimer PreviewTimer;

    bool previewShown_ = false;        // between FormShow and FormHide
    bool previewUnavailable_ = false;  // its start failed: the band stays black
    std::string directory_;
    // The hidden "*.jpg" list. The dialog reads no folder until it is shown
    // or a list is asked for: the directory list and the count label are
    // filled when it is shown.
    pictures::DeferredPictureFiles PictureFileList;
    bool directoryListStale_ = true;
    bool directoryPathStale_ = true;  // the path label is measured when the dialog is shown
    bool pictureCountStale_ = false;
    std::vector<std::string> directoryItems_;  // the directory each list line stands for
    std::string webAddress_;
    std::string mailAddress_;
    std::string yearText_;
    std::string pictureCount_ = "xxxx Pictures in Directory";
};

}  // namespace dialog
