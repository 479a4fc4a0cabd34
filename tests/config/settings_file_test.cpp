#include "config/settings_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>

#include <sys/resource.h>
#include <sys/stat.h>

#include "config/ini_file.h"
#include "tests/config/scratch_dir.h"

namespace config {
namespace {

std::string Describe(const SettingsValues& v) {
    std::ostringstream out;
    out << "Body " << v.colBody << ", Head " << v.colHead << ", Other " << v.colOther
        << ", Month " << v.relMonth << ", Day " << v.relDay << ", Year [" << v.relYear
        << "], Delay " << v.pictDelay << ", CountDown " << v.cd << ", Sound " << v.soundBox
        << ", Directory [" << v.pictureDirectory << "], UsePics " << v.useDir << ", pictures";
    for (const std::string& file : v.pictureFiles) out << " " << file;
    return out.str();
}

SettingsValues Defaults() {
    SettingsValues v;
    v.colBody = 2;
    v.colHead = 6;
    v.colOther = 7;
    v.relMonth = 4;
    v.relDay = 18;
    v.relYear = "1999";
    v.pictDelay = 20;
    v.cd = true;
    v.soundBox = true;
    v.pictureDirectory = "/";
    v.useDir = false;
    v.pictureFiles = ListPictureFiles("/");
    return v;
}

const std::string kExampleFile =
    "[Colours]\n"
    "Body=2\n"
    "Head=6\n"
    "Other=7\n"
    "[Release Date]\n"
    "Month=4\n"
    "Day=18\n"
    "Year=1999\n"
    "[Misc]\n"
    "Delay=20\n"
    "CountDown=1\n"
    "Sound=1\n"
    "Picture Directory=/\n"
    "UsePics=0\n";

class SettingsFileTest : public ::testing::Test {
protected:
    ScratchDir dir;
    std::string path = dir / std::string(kSettingsFileName);
    std::ostringstream messages;
    // The form's directory list starts somewhere other than the default.
    PlainSettingsControls controls{dir.Path(), "Caption", &messages};

    SettingsValues Load() {
        LoadSettings(controls, path);
        return ReadSettingsValues(controls);
    }
};

TEST(SettingsFilePath, IsPerUserInTheConfigurationDirectory) {
    EXPECT_EQ(SettingsFilePathFor("/x/conf", "/home/u"), "/x/conf/KX-ORB Rarerivude Screen Saver.ini");
    EXPECT_EQ(SettingsFilePathFor(nullptr, "/home/u"), "/home/u/.config/KX-ORB Rarerivude Screen Saver.ini");
    EXPECT_EQ(SettingsFilePathFor("", "/home/u"), "/home/u/.config/KX-ORB Rarerivude Screen Saver.ini");
    EXPECT_EQ(SettingsFilePathFor("relative", "/home/u"), "/home/u/.config/KX-ORB Rarerivude Screen Saver.ini");
    EXPECT_EQ(SettingsFilePathFor(nullptr, nullptr), "");
    EXPECT_EQ(SettingsFilePathFor(nullptr, "relative"), "");
}

TEST_F(SettingsFileTest, AMissingFileGivesTheDefaultsAndIsNotCreated) {
    EXPECT_EQ(Describe(Load()), Describe(Defaults()));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(messages.str(), "");
}

TEST_F(SettingsFileTest, ReadsEachValueByTheRulesOfItsKind) {
    struct Case {
        std::string file;
        std::function<void(SettingsValues&)> expect;
    };
    const Case cases[] = {
        // Delay: hexadecimal, decimal, kept within 5..60, default 20 when not a number.
        {"[Misc]\nDelay=0x3C\n", [](SettingsValues& v) { v.pictDelay = 60; }},
        {"[Misc]\nDelay=$3C\n", [](SettingsValues& v) { v.pictDelay = 60; }},
        {"[Misc]\nDelay=99\n", [](SettingsValues& v) { v.pictDelay = 60; }},
        {"[Misc]\nDelay=abc\n", [](SettingsValues& v) { v.pictDelay = 20; }},
        {"[Misc]\nDelay=0\n", [](SettingsValues& v) { v.pictDelay = 5; }},
        {"[Misc]\nDelay=-7\n", [](SettingsValues& v) { v.pictDelay = 5; }},
        {"[Misc]\nDelay=5\n", [](SettingsValues& v) { v.pictDelay = 5; }},
        {"[Misc]\nDelay=33\n", [](SettingsValues& v) { v.pictDelay = 33; }},
        {"[Misc]\nDelay=0x\n", [](SettingsValues& v) { v.pictDelay = 20; }},
        {"[Misc]\nDelay=\n", [](SettingsValues& v) { v.pictDelay = 20; }},
        // Booleans: an integer other than 0 is true; what doesn't convert is the default.
        {"[Misc]\nCountDown=2\n", [](SettingsValues& v) { v.cd = true; }},
        {"[Misc]\nCountDown=0\n", [](SettingsValues& v) { v.cd = false; }},
        {"[Misc]\nCountDown=no\n", [](SettingsValues& v) { v.cd = true; }},
        {"[Misc]\nSound=0x0\n", [](SettingsValues& v) { v.soundBox = false; }},
        {"[Misc]\nUsePics=\n", [](SettingsValues& v) { v.useDir = false; }},
        {"[Misc]\nUsePics=yes\n", [](SettingsValues& v) { v.useDir = false; }},
        {"[Misc]\nUsePics=-1\n", [](SettingsValues& v) { v.useDir = true; }},
        // List indexes: outside the list leaves no selection.
        {"[Colours]\nBody=0\nHead=0x5\nOther=$1\n",
         [](SettingsValues& v) { v.colBody = 0; v.colHead = 5; v.colOther = 1; }},
        {"[Colours]\nBody=9\n", [](SettingsValues& v) { v.colBody = -1; }},
        {"[Colours]\nBody=8\n", [](SettingsValues& v) { v.colBody = -1; }},
        {"[Colours]\nHead=-1\n", [](SettingsValues& v) { v.colHead = -1; }},
        {"[Colours]\nOther=7\n", [](SettingsValues& v) { v.colOther = 7; }},
        {"[Colours]\nOther=twelve\n", [](SettingsValues& v) { v.colOther = 7; }},
        {"[Release Date]\nMonth=11\nDay=30\n", [](SettingsValues& v) { v.relMonth = 11; v.relDay = 30; }},
        {"[Release Date]\nMonth=12\nDay=31\n", [](SettingsValues& v) { v.relMonth = -1; v.relDay = -1; }},
        {"[Release Date]\nMonth=-1\n", [](SettingsValues& v) { v.relMonth = -1; }},
        // The year is text: empty stays empty, a non-number stays one, four places at most.
        {"[Release Date]\nYear=\n", [](SettingsValues& v) { v.relYear = ""; }},
        {"[Release Date]\nYear=2001\n", [](SettingsValues& v) { v.relYear = "2001"; }},
        {"[Release Date]\nYear=abcd\n", [](SettingsValues& v) { v.relYear = "abcd"; }},
        {"[Release Date]\nYear=19a9\n", [](SettingsValues& v) { v.relYear = "19a9"; }},
        {"[Release Date]\nYear=20245\n", [](SettingsValues& v) { v.relYear = "2024"; }},
        {"[Release Date]\nYear=12\n", [](SettingsValues& v) { v.relYear = "12"; }},
        {"[Release Date]\nYear=\"2010\"\n", [](SettingsValues& v) { v.relYear = "2010"; }},
        // Names without regard to case, blanks, CRLF, unknown keys in between.
        {"[MISC]\r\n  delay = 45 \r\nfoo=bar\r\nCOUNTDOWN=0\r\n",
         [](SettingsValues& v) { v.pictDelay = 45; v.cd = false; }},
        // A key in the wrong section is not seen.
        {"[Colours]\nDelay=30\n[Misc]\nBody=1\n", [](SettingsValues&) {}},
        // An empty picture directory leaves the list where the form started.
        {"[Misc]\nPicture Directory=\n",
         [](SettingsValues& v) { v.pictureDirectory = ""; v.pictureFiles.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteFile(path, c.file);
        PlainSettingsControls fresh(dir.Path(), "Caption", &messages);
        LoadSettings(fresh, path);
        SettingsValues expected = Defaults();
        c.expect(expected);
        if (expected.pictureDirectory.empty()) {
            expected.pictureDirectory = dir.Path();
            expected.pictureFiles = ListPictureFiles(dir.Path());
        }
        EXPECT_EQ(Describe(ReadSettingsValues(fresh)), Describe(expected));
    }
    EXPECT_EQ(messages.str(), "");
}

// A file that is there but is not read as settings text says so, once, in
// one line naming the file; a file that is read but holds no settings says
// nothing. Either way every key takes its default.
TEST_F(SettingsFileTest, FilesThatAreNoSettingsGiveTheDefaults) {
    std::string binary;
    std::uint32_t seed = 12345;
    for (int i = 0; i < 100000; ++i) {
        seed = seed * 1103515245u + 12345u;
        binary += static_cast<char>(seed >> 24);
    }
    // Valid keys past the reading bound are not seen.
    const std::string huge = std::string(kMaxIniFileBytes + 10, 'x') + "\n[Colours]\nBody=0\n";
    const std::string utf16 = std::string("\xFF\xFE[\0C\0o\0l\0o\0u\0r\0s\0]\0\n\0B\0o\0d\0y\0=\0" "0\0\n\0", 36);
    const std::string utf16NoMark = std::string("[\0M\0i\0s\0c\0]\0\n\0", 14);
    struct Case {
        std::string what;
        std::function<void()> make;
        std::string problem;  // empty: nothing reported
    };
    const Case cases[] = {
        {"missing", [] {}, ""},
        {"empty", [&] { WriteFile(path, ""); }, ""},
        {"text that is no settings", [&] { WriteFile(path, "Hello,\nthis is a letter.\n= = =\n[[[\n"); }, ""},
        {"binary", [&] { WriteFile(path, binary); }, ""},
        {"NUL bytes in the keys", [&] { WriteFile(path, std::string("[Colours]\nBo\0dy=1\n", 17)); }, ""},
        {"millions of empty lines", [&] { WriteFile(path, std::string(kMaxIniFileBytes, '\n')); }, ""},
        {"huge", [&] { WriteFile(path, huge); }, "it is larger than 4 MiB"},
        {"UTF-16 with its byte-order mark", [&] { WriteFile(path, utf16); }, "it is UTF-16 text, which is not read"},
        {"UTF-16 without a mark", [&] { WriteFile(path, utf16NoMark); }, "it is UTF-16 text, which is not read"},
        {"a directory", [&] { std::filesystem::create_directory(path); }, "it is not a regular file"},
        {"a named pipe nobody writes", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "it is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(path);
        c.make();
        std::ostringstream shown;
        PlainSettingsControls fresh(dir.Path(), "Caption", &shown);
        LoadSettings(fresh, path);
        EXPECT_EQ(Describe(ReadSettingsValues(fresh)), Describe(Defaults()));
        EXPECT_EQ(shown.str(), c.problem.empty() ? "" : "kxorb-saver: cannot read the settings file " + path +
                                                            " (" + c.problem + "); the defaults are used\n");
    }
}

// Old Mac editors end lines with a lone CR: the file is read line by line
// all the same, and a save replaces its values where they stand instead of
// appending a second set of sections.
TEST_F(SettingsFileTest, ACarriageReturnOnlyFileIsReadAndSavedInPlace) {
    WriteFile(path, "[Colours]\rBody=0\rHead=1\r[Misc]\rDelay=33\rmine=kept\r");
    const SettingsValues v = Load();
    EXPECT_EQ(v.colBody, 0);
    EXPECT_EQ(v.colHead, 1);
    EXPECT_EQ(v.pictDelay, 33);
    controls.SelectItem(ChoiceList::ColBody, 5);
    SaveSettings(controls, path);
    const std::string saved = ReadFile(path);
    EXPECT_EQ(saved.find('\n'), std::string::npos) << saved;
    EXPECT_EQ(saved.rfind("[Colours]"), 0u) << saved;
    EXPECT_NE(saved.find("\rBody=5\rHead=1\r"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\rDelay=33\rmine=kept\r"), std::string::npos) << saved;
}

// A file that could not be read is not rewritten from the defaults.
TEST_F(SettingsFileTest, AFileThatWasNotReadIsNotRewritten) {
    const std::string utf16 = std::string("\xFF\xFE[\0M\0i\0s\0c\0]\0\n\0", 16);
    WriteFile(path, utf16);
    Load();
    try {
        SaveSettings(controls, path);
        ADD_FAILURE() << "no error";
    } catch (const IniError& error) {
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("UTF-16"), std::string::npos) << error.what();
    }
    EXPECT_EQ(ReadFile(path), utf16);
}

TEST_F(SettingsFileTest, AnOutOfRangeIndexIsSavedAsMinusOne) {
    WriteFile(path, "[Colours]\nBody=9\n[Release Date]\nMonth=-5\n");
    Load();
    const std::string saved = dir / "saved.ini";
    SaveSettings(controls, saved);
    const IniFile file(saved);
    EXPECT_EQ(file.ReadString("Colours", "Body", ""), "-1");
    EXPECT_EQ(file.ReadString("Release Date", "Month", ""), "-1");
}

TEST_F(SettingsFileTest, SavingTheDefaultsCreatesTheExampleFileExactly) {
    Load();
    const std::string fresh = dir / "new home/.config/" + std::string(kSettingsFileName);
    SaveSettings(controls, fresh);
    EXPECT_EQ(ReadFile(fresh), kExampleFile);
}

TEST_F(SettingsFileTest, SavingIntoAnExistingFileReplacesValuesWhereTheyStand) {
    const std::string before =
        "; written by hand\r\n"
        "[misc]\r\n"
        "  sound = 1\r\n"
        "Extra=kept\r\n"
        "delay=7\r\n"
        "\r\n"
        "[Other Program]\r\n"
        "Body=99\r\n"
        "[COLOURS]\r\n"
        "other=0\r\n"
        "Body=1\r\n"
        "body=5\r\n";
    WriteFile(path, before);
    Load();
    controls.SelectItem(ChoiceList::ColBody, 3);
    controls.SetPictDelayPosition(42);
    controls.SetChecked(CheckBox::SoundBox, false);
    SaveSettings(controls, path);
    const std::string after =
        "; written by hand\r\n"
        "[misc]\r\n"
        "  sound = 0\r\n"
        "Extra=kept\r\n"
        "delay=42\r\n"
        "CountDown=1\r\n"
        "Picture Directory=/\r\n"
        "UsePics=0\r\n"
        "\r\n"
        "[Other Program]\r\n"
        "Body=99\r\n"
        "[COLOURS]\r\n"
        "other=0\r\n"
        "Body=3\r\n"
        "body=5\r\n"
        "Head=6\r\n"
        "[Release Date]\r\n"
        "Month=4\r\n"
        "Day=18\r\n"
        "Year=1999\r\n";
    EXPECT_EQ(ReadFile(path), after);
}

TEST_F(SettingsFileTest, WhatIsSavedLoadsBackTheSame) {
    const std::string pictures = dir / "my pictures";
    std::filesystem::create_directory(pictures);
    WriteFile(pictures + "/one.jpg", "");
    PlainSettingsControls edited(dir.Path(), "Caption", &messages);
    edited.SelectItem(ChoiceList::ColBody, 0);
    edited.SelectItem(ChoiceList::ColHead, 7);
    edited.SelectItem(ChoiceList::ColOther, 4);
    edited.SelectItem(ChoiceList::RelMonth, 11);
    edited.SelectItem(ChoiceList::RelDay, 30);
    edited.SetRelYearText("2042");
    edited.SetPictDelayPosition(60);
    edited.SetChecked(CheckBox::CD, false);
    edited.SetChecked(CheckBox::SoundBox, false);
    edited.ChangeDirectory(pictures);
    edited.SetChecked(CheckBox::UseDir, true);
    SaveSettings(edited, path);

    EXPECT_EQ(Describe(Load()), Describe(ReadSettingsValues(edited)));
    EXPECT_EQ(controls.PictureFiles(), std::vector<std::string>{pictures + "/one.jpg"});
}

TEST_F(SettingsFileTest, AFailedSaveNamesTheFileAndWritesNothing) {
    Load();
    WriteFile(dir / "plain", "");
    const std::string unwritable = dir / "plain/" + std::string(kSettingsFileName);
    try {
        SaveSettings(controls, unwritable);
        ADD_FAILURE() << "no error";
    } catch (const IniError& error) {
        EXPECT_NE(std::string(error.what()).find(unwritable), std::string::npos) << error.what();
    }

    // A directory name the file can't hold: not even the keys before it are
    // written.
    const std::string odd = dir / "line\nbreak";
    std::filesystem::create_directory(odd);
    controls.ChangeDirectory(odd);
    WriteFile(path, "[Misc]\nUsePics=1\n");
    EXPECT_THROW(SaveSettings(controls, path), IniError);
    EXPECT_EQ(ReadFile(path), "[Misc]\nUsePics=1\n");
}

// The disk fills up part-way through the new file (the file-size limit,
// which binds root too): the error names the file, and the file is as it
// was, never half the new values.
TEST_F(SettingsFileTest, AFullDiskMidwayWritesNothing) {
    const std::string before = "[Colours]\nBody=1\n";
    struct Case {
        const char* what;
        bool existed;
    };
    for (const Case& c : {Case{"no file yet", false}, Case{"an existing file", true}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(path);
        if (c.existed) WriteFile(path, before);
        Load();
        rlimit saved {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tight = saved;
        tight.rlim_cur = 40;  // room for the first three keys, not for all of them
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
        std::string message;
        try {
            SaveSettings(controls, path);
        } catch (const IniError& error) {
            message = error.what();
        }
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_EQ(std::filesystem::exists(path), c.existed);
        if (c.existed) {
            EXPECT_EQ(ReadFile(path), before);
        }
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++entries;
        EXPECT_EQ(entries, c.existed ? 1u : 0u) << "a temporary file was left";
    }
}

// A stored picture directory that can't be entered (a USB stick or a share
// not mounted) shows its message, yet stays the setting, and so does
// UsePics, until the user changes them; the loading goes on.
TEST_F(SettingsFileTest, AStoredDirectoryThatCantBeEnteredIsKept) {
    WriteFile(dir / "a file", "");
    WriteFile(dir / "x.jpg", "");
    std::filesystem::create_directory(dir / "other");
    struct Case {
        std::string directory;
        std::string reason;
    };
    const Case cases[] = {
        {dir / "missing", "No such file or directory"},
        {dir / "a file", "Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directory);
        const std::string file = "[Colours]\nBody=1\n[Misc]\nCountDown=0\nDelay=30\nPicture Directory=" +
                                 c.directory + "\nUsePics=1\n";
        WriteFile(path, file);
        std::ostringstream shown;
        PlainSettingsControls fresh(dir.Path(), "Caption", &shown);
        LoadSettings(fresh, path);
        EXPECT_EQ(shown.str(), "Caption: Cannot open directory " + c.directory + ": " + c.reason + "\n");
        const SettingsValues v = ReadSettingsValues(fresh);
        EXPECT_EQ(v.pictDelay, 30);
        EXPECT_FALSE(v.cd);
        EXPECT_TRUE(v.useDir);
        EXPECT_EQ(v.pictureDirectory, c.directory);
        // No picture of the directory list's own directory stands in for them.
        EXPECT_TRUE(v.pictureFiles.empty());
        EXPECT_TRUE(fresh.Enabled(DependentControl::DirectoryList));
        EXPECT_FALSE(fresh.Enabled(DependentControl::RelMonth));

        // The user changes only a colour: the folder and the switch are saved as they were.
        fresh.SelectItem(ChoiceList::ColBody, 3);
        SaveSettings(fresh, path);
        const IniFile saved(path);
        EXPECT_EQ(saved.ReadString("Misc", "Picture Directory", "none"), c.directory);
        EXPECT_EQ(saved.ReadString("Misc", "UsePics", "none"), "1");
        EXPECT_EQ(saved.ReadString("Colours", "Body", "none"), "3");

        // The user chooses a folder and turns the switch off: those are saved.
        fresh.ChangeDirectory(dir / "other");
        fresh.SetChecked(CheckBox::UseDir, false);
        SaveSettings(fresh, path);
        const IniFile changed(path);
        EXPECT_EQ(changed.ReadString("Misc", "Picture Directory", "none"), dir / "other");
        EXPECT_EQ(changed.ReadString("Misc", "UsePics", "none"), "0");
    }
}

TEST_F(SettingsFileTest, LoadingAppliesTheEnablingRule) {
    WriteFile(path, "[Misc]\nCountDown=0\nUsePics=1\n");
    Load();
    EXPECT_TRUE(controls.Enabled(DependentControl::DirectoryList));
    EXPECT_TRUE(controls.Enabled(DependentControl::PictureCount));
    EXPECT_FALSE(controls.Enabled(DependentControl::ReleaseDateLabel));
    EXPECT_FALSE(controls.Enabled(DependentControl::RelMonth));
    EXPECT_FALSE(controls.Enabled(DependentControl::RelDay));
    EXPECT_FALSE(controls.Enabled(DependentControl::RelYear));
}

}  // namespace
}  // namespace config
