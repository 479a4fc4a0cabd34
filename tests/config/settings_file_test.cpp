// The settings file as one value: where it is, how each key is read, what a
// save writes back and how a save fails without harm.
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
#include "config/settings.h"
#include "tests/config/print_settings.h"
#include "tests/support/scratch_dir.h"

namespace config {
using support::ScratchDir;
using support::WriteFile;
using support::ReadFile;
namespace {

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

    Settings Load() { return LoadSettingsFile(path, messages); }
};

TEST(SettingsFilePath, IsPerUserInTheConfigurationDirectory) {
    EXPECT_EQ(SettingsFilePathFor("/x/conf", "/home/u"), "/x/conf/KX-ORB Rarerivude Screen Saver.ini");
    EXPECT_EQ(SettingsFilePathFor(nullptr, "/home/u"), "/home/u/.config/KX-ORB Rarerivude Screen Saver.ini");
    EXPECT_EQ(SettingsFilePathFor("", "/home/u"), "/home/u/.config/KX-ORB Rarerivude Screen Saver.ini");
    EXPECT_EQ(SettingsFilePathFor("relative", "/home/u"), "/home/u/.config/KX-ORB Rarerivude Screen Saver.ini");
    EXPECT_EQ(SettingsFilePathFor(nullptr, nullptr), "");
    EXPECT_EQ(SettingsFilePathFor(nullptr, "relative"), "");
}

TEST_F(SettingsFileTest, EachKeyIsReadByTheRulesOfItsKind) {
    struct Case {
        std::string file;
        std::function<void(Settings&)> expect;
    };
    const Case cases[] = {
        {"", [](Settings&) {}},
        // List indexes: within the list as read (decimal, "0x", "$"), outside it -1,
        // the default when not a number.
        {"[Colours]\nBody=0\nHead=0x5\nOther=$1\n", [](Settings& s) { s.colBody = 0; s.colHead = 5; s.colOther = 1; }},
        {"[Colours]\nBody=9\n", [](Settings& s) { s.colBody = -1; }},
        {"[Colours]\nBody=8\nHead=-1\nOther=99999999999\n",
         [](Settings& s) { s.colBody = -1; s.colHead = -1; s.colOther = 7; }},
        {"[Colours]\nOther=7\n", [](Settings& s) { s.colOther = 7; }},
        {"[Colours]\nOther=twelve\n", [](Settings&) {}},
        {"[Release Date]\nMonth=11\nDay=30\n", [](Settings& s) { s.relMonth = 11; s.relDay = 30; }},
        {"[Release Date]\nMonth=12\nDay=31\n", [](Settings& s) { s.relMonth = -1; s.relDay = -1; }},
        {"[Release Date]\nMonth=-1\n", [](Settings& s) { s.relMonth = -1; }},
        // The delay: hexadecimal or decimal, kept within 5..60, the default when not a number.
        {"[Misc]\nDelay=0x3C\n", [](Settings& s) { s.pictDelay = 60; }},
        {"[Misc]\nDelay=$3C\n", [](Settings& s) { s.pictDelay = 60; }},
        {"[Misc]\nDelay=99\n", [](Settings& s) { s.pictDelay = 60; }},
        {"[Misc]\nDelay=5\n", [](Settings& s) { s.pictDelay = 5; }},
        {"[Misc]\nDelay=4\n", [](Settings& s) { s.pictDelay = 5; }},
        {"[Misc]\nDelay=0\n", [](Settings& s) { s.pictDelay = 5; }},
        {"[Misc]\nDelay=-7\n", [](Settings& s) { s.pictDelay = 5; }},
        {"[Misc]\nDelay=-2147483648\n", [](Settings& s) { s.pictDelay = 5; }},
        {"[Misc]\nDelay=33\n", [](Settings& s) { s.pictDelay = 33; }},
        {"[Misc]\nDelay=abc\n", [](Settings&) {}},
        {"[Misc]\nDelay=0x\n", [](Settings&) {}},
        {"[Misc]\nDelay=\n", [](Settings&) {}},
        // Switches: any integer but 0 is on; what doesn't convert is the default.
        {"[Misc]\nCountDown=2\n", [](Settings&) {}},
        {"[Misc]\nCountDown=0\n", [](Settings& s) { s.countDown = false; }},
        {"[Misc]\nCountDown=no\n", [](Settings&) {}},
        {"[Misc]\nSound=0x0\n", [](Settings& s) { s.sound = false; }},
        {"[Misc]\nUsePics=\n", [](Settings&) {}},
        {"[Misc]\nUsePics=yes\n", [](Settings&) {}},
        {"[Misc]\nUsePics=-1\n", [](Settings& s) { s.usePics = true; }},
        // The year is text of four places at most, kept as it is: empty stays
        // empty, a non-number stays one, a UTF-8 character is never cut.
        {"[Release Date]\nYear=\n", [](Settings& s) { s.relYear = ""; }},
        {"[Release Date]\nYear=2001\n", [](Settings& s) { s.relYear = "2001"; }},
        {"[Release Date]\nYear=abcd\n", [](Settings& s) { s.relYear = "abcd"; }},
        {"[Release Date]\nYear=19a9\n", [](Settings& s) { s.relYear = "19a9"; }},
        {"[Release Date]\nYear=20245\n", [](Settings& s) { s.relYear = "2024"; }},
        {"[Release Date]\nYear=12\n", [](Settings& s) { s.relYear = "12"; }},
        {"[Release Date]\nYear=\"2010\"\n", [](Settings& s) { s.relYear = "2010"; }},
        {"[Release Date]\nYear=\xC3\xA9t\xC3\xA9s!\n", [](Settings& s) { s.relYear = "\xC3\xA9t\xC3\xA9s"; }},
        // The directory as stored, empty included.
        {"[Misc]\nPicture Directory=/media/photos\n", [](Settings& s) { s.pictureDirectory = "/media/photos"; }},
        {"[Misc]\nPicture Directory=\n", [](Settings& s) { s.pictureDirectory = ""; }},
        // Names without regard to case, blanks, CRLF, unknown keys in between.
        {"[MISC]\r\n  delay = 45 \r\nfoo=bar\r\nCOUNTDOWN=0\r\n",
         [](Settings& s) { s.pictDelay = 45; s.countDown = false; }},
        // A key in another section is not seen.
        {"[Colours]\nDelay=30\n[Misc]\nBody=1\n", [](Settings&) {}},
        {"[MISC]\r\n  delay = 45 \r\n[Colours]\r\nDelay=30\r\n", [](Settings& s) { s.pictDelay = 45; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteFile(path, c.file);
        Settings expected;
        c.expect(expected);
        EXPECT_EQ(Load(), expected);
    }
    EXPECT_EQ(messages.str(), "");
}

// A file that is there but is not read as settings text says so, once, in
// one line naming the file; a missing file, or one that is read but holds no
// settings, says nothing. Either way every key takes its default, and
// loading never makes the file.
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
        const bool existed = std::filesystem::exists(path);
        std::ostringstream said;
        EXPECT_EQ(LoadSettingsFile(path, said), Settings{});
        EXPECT_EQ(said.str(), c.problem.empty() ? "" : "cannot read the settings file " + path + " (" +
                                                           c.problem + "); the defaults are used\n");
        EXPECT_EQ(std::filesystem::exists(path), existed) << "loading made the file";
    }
}

TEST_F(SettingsFileTest, WhatIsSavedLoadsBackTheSame) {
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
        EXPECT_EQ(Load(), s);
    }
    EXPECT_EQ(messages.str(), "");
}

// A first save makes the folders on the way to the file.
TEST_F(SettingsFileTest, TheDefaultsSaveAsTheExampleFile) {
    const std::string fresh = dir / "new home/.config/" + std::string(kSettingsFileName);
    SaveSettingsFile(Load(), fresh);
    EXPECT_EQ(ReadFile(fresh), kExampleFile);
}

// A number the file held outside its list is no selection, and is saved as one.
TEST_F(SettingsFileTest, AnOutOfRangeIndexIsSavedAsMinusOne) {
    WriteFile(path, "[Colours]\nBody=9\n[Release Date]\nMonth=-5\n");
    const std::string saved = dir / "saved.ini";
    SaveSettingsFile(Load(), saved);
    const IniFile file(saved);
    EXPECT_EQ(file.ReadString("Colours", "Body", ""), "-1");
    EXPECT_EQ(file.ReadString("Release Date", "Month", ""), "-1");
}

// Comments, unknown keys and sections, other programs' keys of the same
// names, the file's line ends and its letter case all stay; the settings'
// values are replaced where they stand and missing keys are added to their
// section.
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
    Settings settings = Load();
    settings.colBody = 3;
    settings.pictDelay = 42;
    settings.sound = false;
    SaveSettingsFile(settings, path);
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

// Old Mac editors end lines with a lone CR: the file is read line by line
// all the same, and a save replaces its values where they stand instead of
// appending a second set of sections.
TEST_F(SettingsFileTest, ACarriageReturnOnlyFileIsReadAndSavedInPlace) {
    WriteFile(path, "[Colours]\rBody=0\rHead=1\r[Misc]\rDelay=33\rmine=kept\r");
    Settings settings = Load();
    EXPECT_EQ(settings.colBody, 0);
    EXPECT_EQ(settings.colHead, 1);
    EXPECT_EQ(settings.pictDelay, 33);
    settings.colBody = 5;
    SaveSettingsFile(settings, path);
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
    const Settings loaded = Load();
    try {
        SaveSettingsFile(loaded, path);
        ADD_FAILURE() << "no error";
    } catch (const IniError& error) {
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("UTF-16"), std::string::npos) << error.what();
    }
    EXPECT_EQ(ReadFile(path), utf16);
}

TEST_F(SettingsFileTest, AFailedSaveNamesTheFileAndWritesNothing) {
    WriteFile(dir / "plain", "");
    const std::string unwritable = dir / "plain/" + std::string(kSettingsFileName);
    try {
        SaveSettingsFile(Settings{}, unwritable);
        ADD_FAILURE() << "no error";
    } catch (const IniError& error) {
        EXPECT_NE(std::string(error.what()).find(unwritable), std::string::npos) << error.what();
    }

    // A directory name the file can't hold: not even the keys before it are
    // written.
    Settings odd;
    odd.pictureDirectory = dir / "line\nbreak";
    WriteFile(path, "[Misc]\nUsePics=1\n");
    EXPECT_THROW(SaveSettingsFile(odd, path), IniError);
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
        const Settings settings = Load();
        rlimit saved {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tight = saved;
        tight.rlim_cur = 40;  // room for the first three keys, not for all of them
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
        std::string message;
        try {
            SaveSettingsFile(settings, path);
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

}  // namespace
}  // namespace config
