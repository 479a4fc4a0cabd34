// The dialog's own controls hold a settings value and give it back, load it
// from the file when the form is created and save it on OK (needs an X
// display: run under Xvfb).
#include "dialog/settings_dialog.h"

#include <gtest/gtest.h>

#include <FL/Fl.H>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "config/settings_file.h"
#include "platform/message_box.h"
#include "tests/config/print_settings.h"
#include "tests/support/scratch_dir.h"

namespace dialog {
using support::ScratchDir;
using support::WriteFile;
using support::ReadFile;

namespace {

class DialogSettings : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(Fl::w(), 0) << "needs an X display";
        setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);
        std::filesystem::create_directory(pictures);
        edited.colBody = 0;
        edited.colHead = 7;
        edited.colOther = -1;
        edited.relMonth = 11;
        edited.relDay = 30;
        edited.relYear = "2031";
        edited.pictDelay = 60;
        edited.countDown = false;
        edited.sound = false;
        edited.pictureDirectory = pictures;
        edited.usePics = true;
    }

    ScratchDir home;
    std::string path = home / std::string(config::kSettingsFileName);
    std::string pictures = home / "pictures";
    config::Settings edited;
    std::ostringstream messages;
};

TEST_F(DialogSettings, TheControlsGiveBackTheValueTheyShow) {
    config::Settings defaults;
    defaults.pictureDirectory = pictures;  // "/" has subdirectories the list would read
    for (const config::Settings& s : {defaults, edited}) {
        SCOPED_TRACE(testing::PrintToString(s));
        SettingsDialog form;
        ShowSettings(form, s);
        EXPECT_EQ(SettingsFromControls(form), s);
        EXPECT_EQ(form.Enabled(DependentControl::DirectoryList), s.usePics);
        EXPECT_EQ(form.Enabled(DependentControl::RelYear), s.countDown);
    }
}

TEST_F(DialogSettings, CreatedItShowsTheFileAndOKSavesWhatItShows) {
    config::SaveSettingsFile(edited, path);
    SettingsDialog form;
    form.FormCreate();
    EXPECT_EQ(SettingsFromControls(form), edited);

    form.SelectItem(ChoiceList::ColOther, 3);
    form.OKBtnClick();
    config::Settings expected = edited;
    expected.colOther = 3;
    EXPECT_EQ(config::LoadSettingsFile(path, messages), expected);
    EXPECT_EQ(messages.str(), "");
}

// OK with no whole year saves nothing and says why (the box is a line on
// stderr here); Cancel still closes.
TEST_F(DialogSettings, OKRefusesAnEmptyYearAndSaysWhy) {
    WriteFile(path, "[Release Date]\nYear=\n");
    SettingsDialog form;
    form.FormCreate();
    EXPECT_EQ(form.RelYearText(), "");
    platform::UseConsoleMessages(true);
    testing::internal::CaptureStderr();
    form.OKBtnClick();
    const std::string said = testing::internal::GetCapturedStderr();
    platform::UseConsoleMessages(false);
    EXPECT_NE(said.find(kYearUnfinishedText), std::string::npos) << said;
    EXPECT_EQ(ReadFile(path), "[Release Date]\nYear=\n");
    EXPECT_FALSE(form.Closed());
    form.CancelBtnClick();
    EXPECT_TRUE(form.Closed());
    EXPECT_EQ(ReadFile(path), "[Release Date]\nYear=\n");
}

}  // namespace
}  // namespace dialog
