// The settings as one value: what the file gives, what a save writes back,
// and the value shown in the controls and read back from them.
#include "config/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include <sys/stat.h>

#include "config/settings_controls.h"
#include "config/settings_file.h"
#include "tests/config/print_settings.h"
#include "tests/config/scratch_dir.h"

namespace config {

namespace {

class SettingsValueTest : public ::testing::Test {
protected:
    ScratchDir dir;
    std::string path = dir / std::string(kSettingsFileName);
    std::ostringstream messages;
};

TEST_F(SettingsValueTest, EachKeyIsReadByTheRulesOfItsKind) {
    struct Case {
        std::string file;
        std::function<void(Settings&)> expect;
    };
    const Case cases[] = {
        {"", [](Settings&) {}},
        // List indexes: within the list as read (decimal, "0x", "$"), outside it -1.
        {"[Colours]\nBody=0\nHead=0x5\nOther=$1\n", [](Settings& s) { s.colBody = 0; s.colHead = 5; s.colOther = 1; }},
        {"[Colours]\nBody=8\nHead=-1\nOther=99999999999\n",
         [](Settings& s) { s.colBody = -1; s.colHead = -1; s.colOther = 7; }},
        {"[Release Date]\nMonth=11\nDay=30\n", [](Settings& s) { s.relMonth = 11; s.relDay = 30; }},
        {"[Release Date]\nMonth=12\nDay=31\n", [](Settings& s) { s.relMonth = -1; s.relDay = -1; }},
        {"[Colours]\nBody=twelve\n", [](Settings&) {}},
        // The delay: kept within 5..60, the default when not a number.
        {"[Misc]\nDelay=0x3C\n", [](Settings& s) { s.pictDelay = 60; }},
        {"[Misc]\nDelay=99\n", [](Settings& s) { s.pictDelay = 60; }},
        {"[Misc]\nDelay=4\n", [](Settings& s) { s.pictDelay = 5; }},
        {"[Misc]\nDelay=-2147483648\n", [](Settings& s) { s.pictDelay = 5; }},
        {"[Misc]\nDelay=abc\n", [](Settings&) {}},
        // The year: text of four places at most, kept as it is.
        {"[Release Date]\nYear=20245\n", [](Settings& s) { s.relYear = "2024"; }},
        {"[Release Date]\nYear=\n", [](Settings& s) { s.relYear = ""; }},
        {"[Release Date]\nYear=19a9\n", [](Settings& s) { s.relYear = "19a9"; }},
        {"[Release Date]\nYear=\xC3\xA9t\xC3\xA9s!\n", [](Settings& s) { s.relYear = "\xC3\xA9t\xC3\xA9s"; }},
        // Switches: any number but 0 is on; what isn't a number is the default.
        {"[Misc]\nCountDown=0\nSound=2\nUsePics=-1\n", [](Settings& s) { s.countDown = false; s.usePics = true; }},
        {"[Misc]\nCountDown=no\nUsePics=\n", [](Settings&) {}},
        // The directory as stored, empty included.
        {"[Misc]\nPicture Directory=/media/photos\n", [](Settings& s) { s.pictureDirectory = "/media/photos"; }},
        {"[Misc]\nPicture Directory=\n", [](Settings& s) { s.pictureDirectory = ""; }},
        // Names without regard to case; a key in another section is not seen.
        {"[MISC]\r\n  delay = 45 \r\n[Colours]\r\nDelay=30\r\n", [](Settings& s) { s.pictDelay = 45; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteFile(path, c.file);
        Settings expected;
        c.expect(expected);
        EXPECT_EQ(LoadSettingsFile(path, messages), expected);
    }
    EXPECT_EQ(messages.str(), "");
}

TEST_F(SettingsValueTest, WhatIsSavedLoadsBackTheSame) {
    Settings edited;
    edited.colBody = 0;
    edited.colHead = 7;
    edited.colOther = -1;
    edited.relMonth = 11;
    edited.relDay = 30;
    edited.relYear = "2042";
    edited.pictDelay = 60;
    edited.countDown = false;
    edited.sound = false;
    edited.pictureDirectory = "/home/u/My Pictures [2024]";
    edited.usePics = true;
    Settings blanks;
    blanks.relYear = "";
    blanks.pictureDirectory = "";
    blanks.relMonth = -1;
    blanks.pictDelay = 5;
    for (const Settings& s : {Settings{}, edited, blanks}) {
        SCOPED_TRACE(testing::PrintToString(s));
        std::filesystem::remove(path);
        SaveSettingsFile(s, path);
        EXPECT_EQ(LoadSettingsFile(path, messages), s);
    }
    EXPECT_EQ(messages.str(), "");
}

TEST_F(SettingsValueTest, TheDefaultsSaveAsTheExampleFile) {
    SaveSettingsFile(Settings{}, path);
    EXPECT_EQ(ReadFile(path),
              "[Colours]\nBody=2\nHead=6\nOther=7\n[Release Date]\nMonth=4\nDay=18\nYear=1999\n"
              "[Misc]\nDelay=20\nCountDown=1\nSound=1\nPicture Directory=/\nUsePics=0\n");
}

// Missing is silent; there but not readable as settings is one message
// naming the file; either way every value is its default.
TEST_F(SettingsValueTest, AMissingOrUnreadableFileGivesTheDefaults) {
    struct Case {
        std::string what;
        std::function<void()> make;
        std::string problem;  // empty: nothing said
    };
    const Case cases[] = {
        {"missing", [] {}, ""},
        {"a directory", [&] { std::filesystem::create_directory(path); }, "it is not a regular file"},
        {"a named pipe", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "it is not a regular file"},
        {"UTF-16", [&] { WriteFile(path, std::string("\xFF\xFE[\0M\0i\0s\0c\0]\0\n\0", 16)); },
         "it is UTF-16 text, which is not read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(path);
        c.make();
        std::ostringstream said;
        EXPECT_EQ(LoadSettingsFile(path, said), Settings{});
        EXPECT_EQ(said.str(), c.problem.empty() ? "" : "cannot read the settings file " + path + " (" +
                                                           c.problem + "); the defaults are used\n");
        if (c.problem.empty()) {
            EXPECT_FALSE(std::filesystem::exists(path)) << "loading made the file";
        }
    }
}

// The value shown in the controls reads back as it was, the enabling rule
// applied; a directory that can't be entered is said once and kept.
TEST_F(SettingsValueTest, TheControlsShowAValueAndGiveItBack) {
    const std::string pictures = dir / "pictures";
    std::filesystem::create_directory(pictures);
    Settings edited;
    edited.colBody = 5;
    edited.colHead = -1;
    edited.relMonth = 0;
    edited.relDay = 30;
    edited.relYear = "2031";
    edited.pictDelay = 33;
    edited.countDown = false;
    edited.sound = false;
    edited.pictureDirectory = pictures;
    edited.usePics = true;
    Settings missing = edited;
    missing.pictureDirectory = dir / "not mounted";
    missing.countDown = true;
    missing.usePics = false;
    struct Case {
        std::string what;
        Settings shown;
        std::string said;
    };
    const Case cases[] = {
        {"defaults", Settings{}, ""},
        {"edited", edited, ""},
        {"a directory that isn't there", missing,
         "Caption: Cannot open directory " + missing.pictureDirectory + ": No such file or directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ostringstream said;
        PlainSettingsControls controls(dir.Path(), "Caption", &said);
        ShowSettings(controls, c.shown);
        EXPECT_EQ(SettingsFromControls(controls), c.shown);
        EXPECT_EQ(said.str(), c.said);
        EXPECT_EQ(controls.Enabled(DependentControl::DirectoryList), c.shown.usePics);
        EXPECT_EQ(controls.Enabled(DependentControl::PictureCount), c.shown.usePics);
        EXPECT_EQ(controls.Enabled(DependentControl::ReleaseDateLabel), c.shown.countDown);
        EXPECT_EQ(controls.Enabled(DependentControl::RelYear), c.shown.countDown);
    }
}

// Values the controls can't hold are held as the controls' rules say, and
// an empty directory leaves the list where it was.
TEST_F(SettingsValueTest, TheControlsKeepTheirOwnRules) {
    Settings odd;
    odd.colOther = 8;
    odd.relDay = 31;
    odd.pictDelay = 61;
    odd.relYear = "20245";
    odd.pictureDirectory = "";
    PlainSettingsControls controls(dir.Path(), "Caption", &messages);
    ShowSettings(controls, odd);
    Settings expected = odd;
    expected.colOther = -1;
    expected.relDay = -1;
    expected.pictDelay = 60;
    expected.relYear = "2024";
    expected.pictureDirectory = dir.Path();
    EXPECT_EQ(SettingsFromControls(controls), expected);
}

// The runs that still hold their settings in controls get what the value gives.
TEST_F(SettingsValueTest, LoadingIntoControlsIsTheFileValueShown) {
    WriteFile(path, "[Colours]\nBody=9\n[Release Date]\nYear=\n[Misc]\nDelay=2\nPicture Directory=" + dir.Path() +
                        "\nUsePics=1\n");
    PlainSettingsControls controls("/", "Caption", &messages);
    LoadSettings(controls, path);
    EXPECT_EQ(SettingsFromControls(controls), LoadSettingsFile(path, messages));
    const std::string saved = dir / "saved.ini";
    SaveSettings(controls, saved);
    EXPECT_EQ(LoadSettingsFile(saved, messages), LoadSettingsFile(path, messages));
    EXPECT_EQ(messages.str(), "");
}

}  // namespace
}  // namespace config
