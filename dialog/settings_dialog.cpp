#include "dialog/settings_dialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Gl_Window.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <cstdio>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <sstream>

#include "dialog/open_settings_dialog.h"
#include "dialog/dialog_preview.h"
#include "dialog/dialog_scale.h"
#include "dialog/dialog_widgets.h"
#include "dialog/middle_ellipsis.h"
#include "config/settings_file.h"
#include "platform/message_box.h"
#include "platform/open_link.h"
#include "platform/program_name.h"
#include "platform/screen_scale.h"
#include "platform/user_dirs.h"

// A link is shown only for an address the build was given: one that leads
// nowhere is worse than none.
#ifndef KXORB_WEB_ADDRESS
#define KXORB_WEB_ADDRESS ""
#endif
#ifndef KXORB_MAIL_ADDRESS
#define KXORB_MAIL_ADDRESS ""
#endif

namespace dialog {

namespace {

constexpr const char* kCaption = "KX:ORB Rarerivude Screen Saver Configuration";
constexpr int kClientWidth = 562;
constexpr int kClientHeight = 325;
// 8 point at 96 dots per inch: FLTK's 10-pixel Helvetica has the 13-pixel
// line height and about the widths the layout was made for.
constexpr Fl_Fontsize kFontSize = 10;
constexpr int kGroupLeft = 2;
constexpr int kGroupTop = 192;
// The link labels sit on the group box's top edge, centred on its line,
// so the preview's window stops above them.
constexpr int kLinkTop = kGroupTop - 6;
constexpr int kFolderRowHeight = 16;
// FLTK draws a left-aligned label 3 pixels in from its box's edge.
constexpr int kLabelInset = 3;

// Positions in the group box are given relative to it.
int GX(int x) { return kGroupLeft + x; }
int GY(int y) { return kGroupTop + y; }

// A label whose text starts at (x, y) of the group box.
Fl_Box* YellowLabel(int x, int y, int w, int h, const char* text) {
    auto* box = new Fl_Box(GX(x) - kLabelInset, GY(y), w + 2 * kLabelInset, h, text);
    box->labelcolor(FL_YELLOW);
    box->labelsize(kFontSize);
    box->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    return box;
}

Fl_Check_Button* YellowCheck(int x, int y, int w, int h, const char* text, bool checked) {
    auto* check = new Fl_Check_Button(GX(x), GY(y), w, h, text);
    check->labelcolor(FL_YELLOW);
    check->labelsize(kFontSize);
    check->color(FL_BLACK);
    check->selection_color(FL_BLACK);
    check->down_box(FL_DOWN_BOX);
    check->value(checked ? 1 : 0);
    return check;
}

DropDownList* List(int x, int y, int w, int h) {
    auto* choice = new DropDownList(GX(x), GY(y), w, h);
    choice->textsize(kFontSize);
    choice->labelsize(kFontSize);
    return choice;
}

// The folder list's first lines, a step to the home and pictures folders.
constexpr const char* kHomeLine = "<Home>";
constexpr const char* kPicturesLine = "<Pictures>";

// The caption of the dialog's boxes.
std::string DialogCaption() {
    return platform::Application.Title().empty() ? platform::kProgramName : platform::Application.Title();
}

std::string JoinPath(const std::string& dir, const std::string& name) {
    return dir == "/" ? "/" + name : dir + "/" + name;
}

}  // namespace

template <class Member>
void SettingsDialog::Bind(Fl_Widget* widget, Member handler) {
    callbacks_.push_back(std::make_unique<std::function<void()>>([this, handler] { (this->*handler)(); }));
    widget->callback([](Fl_Widget*, void* data) { (*static_cast<std::function<void()>*>(data))(); },
                     callbacks_.back().get());
}

SettingsDialog::SettingsDialog()
    : window_(std::make_unique<DialogWindow>(kClientWidth, kClientHeight, kCaption)),
      PreviewTimer([this] { PreviewTimerTick(); }),
      webAddress_(KXORB_WEB_ADDRESS),
      mailAddress_(KXORB_MAIL_ADDRESS) {
    DialogWindow& w = *window_;
    w.color(FL_BLACK);
    w.labelsize(kFontSize);
    // The class a task bar or a window manager matches to the program.
    w.xclass(platform::kProgramName);
    // The layout is made for 96 dots per inch; a screen of 192 or more has
    // it drawn twice as large (three times from 288), fonts and preview too.
    const int scale = platform::XDisplayScale();

    // The preview's window covers the band down to the link labels.
    preview_ = std::make_unique<DialogPreview>(PreviewBand{kClientWidth, kClientHeight, kLinkTop, scale});

    ControlsGroup = new TabOrderGroup(kGroupLeft, kGroupTop, 557, 129);
    ControlsGroup->box(FL_ENGRAVED_FRAME);
    ControlsGroup->color(FL_BLACK);
    ControlsGroup->labelcolor(FL_YELLOW);

    // Widths are those of the texts in FLTK's fonts; a control is wider or
    // placed otherwise than the form's plan only where its text needs it.
    YellowLabel(16, 22, 74, 13, "Robot Colours:");
    YellowLabel(16, 46, 29, 13, "Body:");
    YellowLabel(120, 22, 30, 13, "Head:");
    YellowLabel(120, 46, 31, 13, "Other:");
    ColBody = List(48, 42, 65, 21);
    ColHead = List(152, 18, 65, 21);
    ColOther = List(152, 42, 65, 21);
    for (Fl_Choice* c : {ColBody, ColHead, ColOther})
        for (std::string_view name : config::kColourNames) c->add(std::string(name).c_str());

    CD = YellowCheck(16, 77, 81, 17, "Count Down", true);
    ReleaseDateLabel = YellowLabel(128, 78, 69, 13, "Release Date:");
    // "September" needs 3 more pixels than the plan's 73; the day and the
    // year move right by as much and still end before the folder list.
    RelMonth = List(200, 74, 76, 21);
    for (std::string_view name : config::kMonthNames) RelMonth->add(std::string(name).c_str());
    RelDay = List(276, 74, 41, 21);
    for (int day = 1; day <= config::kDayCount; ++day) RelDay->add(std::to_string(day).c_str());
    RelYear = new YearInput(GX(317), GY(74), 34, 21);
    RelYear->textsize(kFontSize);
    RelYear->maximum_size(static_cast<int>(config::kRelYearPlaces));
    RelYear->value("1999");

    SoundBox = YellowCheck(16, 101, 97, 17, "Enable Sounds", true);
    YellowLabel(160, 102, 70, 13, "Picture Delay:");
    PictDelay = new DelayScrollBar(GX(232), GY(100), 113, 16);
    PictDelay->type(FL_HORIZONTAL);
    PictDelay->bounds(config::kMinPictDelay, config::kMaxPictDelay);
    PictDelay->slider_size(0.08);
    PictDelay->step(1);
    PictDelay->linesize(1);
    PictDelay->value(20);

    UseDir = YellowCheck(232, 20, 113, 17, "Use External Pics:", false);
    // The count text is 129 pixels long: it starts 12 pixels left of the
    // plan's place to end before the folder list. A count of five digits or
    // more makes it longer: it then goes on in a second line, below.
    PictureCount = YellowLabel(220, 44, 129, 26, nullptr);
    PictureCount->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
    PictureCount->label(pictureCount_.c_str());
    DirectoryPath = YellowLabel(352, 18, 139, 19, nullptr);
    // Five whole rows of 16 inside the list's frame: 3 pixels taller than
    // the plan's 81, which cut the last row in half.
    DirectoryList = new FolderList(GX(352), GY(40), 145, 84, kFolderRowHeight);
    DirectoryList->textsize(kFontSize);
    DirectoryList->when(FL_WHEN_CHANGED | FL_WHEN_ENTER_KEY);
    // A folder typed in (or pasted), beside the path it replaces.
    TypePathBtn = new PushButton(GX(500), GY(17), 49, 21, "Path...");
    TypePathBtn->labelsize(kFontSize);
    TypePathBtn->tooltip("Type the folder's path");

    OKBtn = new PushButton(GX(504), GY(72), 41, 25, "OK");
    // One pixel lower than the plan, which had the two buttons overlap.
    CancelBtn = new PushButton(GX(504), GY(97), 41, 25, "Cancel");
    for (Fl_Button* b : {OKBtn, CancelBtn}) b->labelsize(kFontSize);
    // The addresses sit on the group box's top edge; the mail address runs
    // leftwards from its place, since packagers' addresses vary in length.
    if (!mailAddress_.empty()) {
        MailLink = new LinkLabel(GX(248), kLinkTop, 140, 13, mailAddress_, kFontSize);
        MailLink->align(FL_ALIGN_RIGHT | FL_ALIGN_INSIDE);
    }
    if (!webAddress_.empty()) WebLink = new LinkLabel(GX(398), kLinkTop, 142, 13, webAddress_, kFontSize);
    ControlsGroup->end();
    ControlsGroup->SetTabOrder({OKBtn, CancelBtn, ColBody, ColHead, ColOther, CD, RelMonth, RelDay,
                            PictDelay, SoundBox, DirectoryList, TypePathBtn, UseDir, RelYear});
    w.end();
    ScaleWindow(w, scale);
    // A fixed dialog frame: no resizing, so no maximise box either.
    w.size_range(w.w(), w.h(), w.w(), w.h());
    int screenX = 0, screenY = 0, screenW = 0, screenH = 0;
    Fl::screen_work_area(screenX, screenY, screenW, screenH, 0);
    w.position(screenX + (screenW - w.w()) / 2, screenY + (screenH - w.h()) / 2);

    Bind(OKBtn, &SettingsDialog::OKBtnClick);
    Bind(CancelBtn, &SettingsDialog::CancelBtnClick);
    Bind(CD, &SettingsDialog::CDClick);
    Bind(UseDir, &SettingsDialog::UseDirClick);
    if (WebLink) Bind(WebLink, &SettingsDialog::WebLinkClick);
    if (MailLink) Bind(MailLink, &SettingsDialog::MailLinkClick);
    Bind(DirectoryList, &SettingsDialog::DirectoryListClick);
    Bind(TypePathBtn, &SettingsDialog::TypePathClick);
    // Escape and the window's close box cancel.
    Bind(&w, &SettingsDialog::CancelBtnClick);
    w.OnMapChange([this](bool mapped) {
        if (mapped)
            WindowMapped();
        else
            WindowUnmapped();
    });
    PreviewTimer.SetIntervalMicroseconds(kPreviewFrameMicroseconds);

    directory_ = pictures::NormalDirectory(pictures::WorkingDirectory());
    PictureFileList.Follow(directory_);
    // The path above the list is measured in the dialog's font when the
    // dialog is shown: opening the font reads fontconfig's whole
    // configuration, which a dialog that is never shown need not wait for.
    directoryPathStale_ = true;
}

SettingsDialog::~SettingsDialog() = default;

Fl_Window* SettingsDialog::Window() { return window_.get(); }

void SettingsDialog::FormCreate() {
    std::ostringstream unreadable;
    const config::Settings loaded = config::LoadSettingsFile(config::SettingsFilePath(), unreadable);
    if (std::string text = unreadable.str(); !text.empty()) {
        if (text.back() == '\n') text.pop_back();
        ShowUnreadableSettings(text);
    }
    ShowSettings(*this, loaded);
}

void SettingsDialog::SetPreviewUnavailable(const std::string& reason) { preview_->SetUnavailable(reason); }

void SettingsDialog::FormShow() {
    if (directoryListStale_) FillDirectoryList();
    if (directoryPathStale_) ShowDirectoryPath();
    if (pictureCountStale_) ShowPictureCount();
    previewShown_ = true;
    StartPreview();
}

void SettingsDialog::FormHide() {
    previewShown_ = false;
    // The preview's timer and GL stop before the window goes; whatever the X
    // server still says about the going window is no reason to fail.
    ReportXErrorsFromNowOn();
    StopPreview();
}

void SettingsDialog::FormClose() {
    // No frame between OK or Cancel and the window's going, and whatever
    // the X server still says about the frames before is no reason to fail.
    ReportXErrorsFromNowOn();
    previewShown_ = false;
    StopPreview();
}

void SettingsDialog::StartPreview() {
    if (previewUnavailable_ || preview_->Running()) return;
    if (preview_->Start())
        PreviewTimer.StartAtOnce();
    else
        previewUnavailable_ = true;  // said once on stderr, not again at every map
}

void SettingsDialog::StopPreview() {
    PreviewTimer.SetEnabled(false);
    preview_->Stop();
}

void SettingsDialog::WindowUnmapped() {
    if (previewShown_) StopPreview();
}

void SettingsDialog::WindowMapped() {
    if (previewShown_) StartPreview();
}

void SettingsDialog::PreviewTimerTick() { preview_->Frame(); }

void SettingsDialog::OKBtnClick() {
    // An empty or half-typed year is no year the saver could count down to:
    // the box says why nothing was saved, and the year takes the focus. It
    // holds nothing else up: Tab, Cancel and Escape work as ever.
    if (RelYear->Unfinished()) {
        platform::MessageBox(DialogCaption(), kYearUnfinishedText, platform::MessageIcon::Information);
        RelYear->take_focus();
        return;
    }
    try {
        config::SaveSettingsFile(SettingsFromControls(*this), config::SettingsFilePath());
    } catch (const std::exception& error) {
        ShowError(error.what());
        return;  // the dialog stays open
    }
    Close();
}

void SettingsDialog::CancelBtnClick() { Close(); }

void SettingsDialog::CDClick() { EnableDependentControls(*this); }

void SettingsDialog::UseDirClick() { EnableDependentControls(*this); }

void SettingsDialog::DirectoryListChange() {
    if (window_->shown())
        ShowPictureCount();
    else
        pictureCountStale_ = true;
}

void SettingsDialog::ShowPictureCount() {
    pictureCountStale_ = false;
    pictureCount_ = std::to_string(PictureFileList.Files().size()) + " Pictures In Directory  ";
    PictureCount->label(pictureCount_.c_str());
    PictureCount->redraw();
}

void SettingsDialog::WebLinkClick() { platform::OpenLink(webAddress_); }

void SettingsDialog::MailLinkClick() { platform::OpenLink("mailto:" + mailAddress_); }

std::string SettingsDialog::PictureCountText() const {
    if (pictureCountStale_) {
        return std::to_string(PictureFileList.Files().size()) + " Pictures In Directory  ";
    }
    return pictureCount_;
}

Fl_Choice* SettingsDialog::Choice(ChoiceList list) const {
    switch (list) {
        case ChoiceList::ColBody: return ColBody;
        case ChoiceList::ColHead: return ColHead;
        case ChoiceList::ColOther: return ColOther;
        case ChoiceList::RelMonth: return RelMonth;
        case ChoiceList::RelDay: return RelDay;
    }
    return ColBody;
}

int SettingsDialog::ItemIndex(ChoiceList list) const { return Choice(list)->value(); }

void SettingsDialog::StoreItemIndex(ChoiceList list, int index) {
    Fl_Choice* choice = Choice(list);
    if (index < 0)
        choice->value(static_cast<const Fl_Menu_Item*>(nullptr));
    else
        choice->value(index);
}

std::string SettingsDialog::RelYearText() const { return RelYear->value(); }

void SettingsDialog::StoreRelYearText(std::string text) { RelYear->value(text.c_str()); }

int SettingsDialog::PictDelayPosition() const { return static_cast<int>(PictDelay->value()); }

void SettingsDialog::StorePictDelayPosition(int position) { PictDelay->value(position); }

bool SettingsDialog::Checked(CheckBox box) const {
    switch (box) {
        case CheckBox::CD: return CD->value() != 0;
        case CheckBox::SoundBox: return SoundBox->value() != 0;
        case CheckBox::UseDir: return UseDir->value() != 0;
    }
    return false;
}

void SettingsDialog::SetChecked(CheckBox box, bool checked) {
    switch (box) {
        case CheckBox::CD: CD->value(checked); break;
        case CheckBox::SoundBox: SoundBox->value(checked); break;
        case CheckBox::UseDir: UseDir->value(checked); break;
    }
}

std::string SettingsDialog::CurrentDirectory() const { return directory_; }

std::vector<std::string> SettingsDialog::PictureFiles() const { return PictureFileList.Files(); }

void SettingsDialog::EnterDirectory(const std::string& directory) {
    pictures::CheckDirectoryOpens(directory);  // throws before any change
    directory_ = directory;
    PictureFileList.Follow(directory);
    if (window_->shown()) {
        FillDirectoryList();
    } else {
        directoryListStale_ = true;  // its subdirectories are read when it is shown
        directoryPathStale_ = true;
    }
    DirectoryListChange();
}

void SettingsDialog::ForgetPictureFiles() {
    PictureFileList.Forget();
    if (window_->shown()) {
        FillDirectoryList();
    } else {
        directoryListStale_ = true;
        directoryPathStale_ = true;
    }
    DirectoryListChange();
}

Fl_Widget* SettingsDialog::Dependent(DependentControl control) const {
    switch (control) {
        case DependentControl::DirectoryList: return DirectoryList;
        case DependentControl::PictureCount: return PictureCount;
        case DependentControl::ReleaseDateLabel: return ReleaseDateLabel;
        case DependentControl::RelMonth: return RelMonth;
        case DependentControl::RelDay: return RelDay;
        case DependentControl::RelYear: return RelYear;
    }
    return PictureCount;
}

bool SettingsDialog::Enabled(DependentControl control) const { return Dependent(control)->active() != 0; }

void SettingsDialog::SetEnabled(DependentControl control, bool enabled) {
    Fl_Widget* widget = Dependent(control);
    if (enabled)
        widget->activate();
    else
        widget->deactivate();
    if (control == DependentControl::DirectoryList) {
        for (Fl_Widget* w : {static_cast<Fl_Widget*>(DirectoryPath), static_cast<Fl_Widget*>(TypePathBtn)}) {
            if (enabled)
                w->activate();
            else
                w->deactivate();
        }
    }
}

void SettingsDialog::ShowError(const std::string& text) {
    platform::MessageBox(DialogCaption(), text, platform::MessageIcon::Error);
}

void SettingsDialog::ShowUnreadableSettings(const std::string& text) {
    // A box only when the dialog is the window the user opened; an error
    // box writes its line on stderr itself.
    if (platform::Application.MainForm() == this)
        ShowError(text);
    else
        std::fprintf(stderr, "%s: %s\n", platform::kProgramName, text.c_str());
}

// The list starts with a line for the home folder and one for the pictures
// folder (when it is there), each a step away, then shows the way down from
// the root to the current directory, then the directories inside it;
// choosing a line enters that directory.
void SettingsDialog::FillDirectoryList() {
    directoryListStale_ = false;
    DirectoryList->clear();
    directoryItems_.clear();
    const std::string home = platform::UserHomeDir();
    const std::string pictures = platform::UserPicturesDir();
    std::error_code ignored;
    if (!home.empty()) {
        DirectoryList->add(kHomeLine);
        directoryItems_.push_back(home);
    }
    if (!pictures.empty() && pictures != home && std::filesystem::is_directory(pictures, ignored)) {
        DirectoryList->add(kPicturesLine);
        directoryItems_.push_back(pictures);
    }
    const int shortcuts = static_cast<int>(directoryItems_.size());
    std::vector<std::string> ancestors{"/"};
    for (std::size_t slash = directory_.find('/', 1); ; slash = directory_.find('/', slash + 1)) {
        const std::string prefix = directory_.substr(0, slash);
        if (prefix.size() > 1) ancestors.push_back(prefix);
        if (slash == std::string::npos) break;
    }
    std::string indent;
    for (const std::string& path : ancestors) {
        const std::string name = path == "/" ? "/" : path.substr(path.rfind('/') + 1);
        DirectoryList->add((indent + name).c_str());
        directoryItems_.push_back(path);
        indent += "  ";
    }
    DirectoryList->value(shortcuts + static_cast<int>(ancestors.size()));
    for (const std::string& name : pictures::ListSubdirectories(directory_)) {
        DirectoryList->add((indent + name).c_str());
        directoryItems_.push_back(JoinPath(directory_, name));
    }
    // A fresh list starts at its top, or as near it as keeps the current
    // directory in its last row.
    const int current = shortcuts + static_cast<int>(ancestors.size());
    DirectoryList->topline(std::max(1, current - DirectoryList->VisibleRows() + 1));
    ShowDirectoryPath();
}

// The current directory above the list, shortened in the middle when it is
// longer than the list is wide; the tooltip has it in full. A stored
// directory that is not there (a share not mounted) is shown as the setting
// it still is.
void SettingsDialog::ShowDirectoryPath() {
    directoryPathStale_ = false;
    const std::string path = MissingDirectory() ? "missing: " + *MissingDirectory() : directory_;
    fl_font(DirectoryPath->labelfont(), DirectoryPath->labelsize());
    const std::string shown =
        ShortenInTheMiddle(path, DirectoryPath->w() - 2 * kLabelInset,
                           [](const std::string& text) { return fl_width(text.c_str()); });
    DirectoryPath->copy_label(LabelText(shown).c_str());
    DirectoryPath->copy_tooltip(path.c_str());
}

void SettingsDialog::TypePathClick() {
    fl_message_title(DialogCaption().c_str());
    const char* typed = fl_input("Folder of your own pictures:", StoredDirectory().c_str());
    if (!typed) return;  // cancelled
    std::string path = typed;
    // "~" and "~/..." as a shell takes them; a relative path from the
    // folder the list is in.
    if (path == "~" || path.rfind("~/", 0) == 0) path = platform::UserHomeDir() + path.substr(1);
    if (!path.empty() && path[0] != '/') path = JoinPath(directory_, path);
    try {
        ChangeDirectory(path);
    } catch (const pictures::DirectoryError& error) {
        ShowError(error.what());
    }
    DirectoryList->take_focus();
}

void SettingsDialog::DirectoryListClick() {
    const int line = DirectoryList->value();
    if (line < 1 || line > static_cast<int>(directoryItems_.size())) return;
    // The arrow keys and a single click only choose a line; Enter or a
    // double click enters its directory.
    const bool enter = Fl::event() == FL_KEYDOWN &&
                       (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter);
    const bool doubleClick = (Fl::event() == FL_PUSH || Fl::event() == FL_RELEASE) && Fl::event_clicks();
    if (!enter && !doubleClick) return;
    try {
        ChangeDirectory(directoryItems_[line - 1]);
    } catch (const pictures::DirectoryError& error) {
        ShowError(error.what());
        FillDirectoryList();
    }
}

}  // namespace dialog

namespace dialog {

void CreateSettingsDialog(const std::string& previewProblem) {
    SettingsDialog* dialog = platform::Application.CreateForm<SettingsDialog>();
    if (!previewProblem.empty()) dialog->SetPreviewUnavailable(previewProblem);
}

}  // namespace dialog
