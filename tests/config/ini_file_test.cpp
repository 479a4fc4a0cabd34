#include "config/ini_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/scratch_dir.h"

namespace config {
using support::ScratchDir;
using support::WriteFile;
using support::ReadFile;
namespace {

// The brackets keep a present but empty value, "[]", apart from an absent one, "(missing)". A
// value that really reads "(missing)" becomes "[(missing)]", so comparing two of these texts is as
// strict as comparing the optionals, and a failure prints readably.
std::string Show(const std::optional<std::string>& value) {
    return value ? "[" + *value + "]" : "(missing)";
}

TEST(FindProfileValue, FollowsTheProfileReadingRules) {
    struct Case {
        std::string text;
        std::string section;
        std::string key;
        std::optional<std::string> value;
    };
    // The NUL case passes its length because a string built from the bare literal would stop at
    // the NUL and never hold the 99 behind it. The 14 bytes are "[R]" 3, line end 1, "Year=" 5,
    // "19" 2, NUL 1 and "99" 2.
    const Case cases[] = {
        // Names match without regard to case; blanks around names and values go.
        {"[colours]\nBODY=3\n", "Colours", "Body", "3"},
        {"[ Colours ]\n  Body =  3  \n", "Colours", "Body", "3"},
        {"[Colours]\n\tBody\t=\t3\t\n", "Colours", "Body", "3"},
        {"[Misc]\nPicture Directory = /my pics \n", "misc", "picture directory", "/my pics"},
        // Line ends, a missing last line end, a byte-order mark.
        {"[Colours]\r\nBody=3\r\nHead=4\r\n", "Colours", "Head", "4"},
        {"[Colours]\nBody=3", "Colours", "Body", "3"},
        {"\xEF\xBB\xBF[Colours]\nBody=3\n", "Colours", "Body", "3"},
        // One pair of matching quotes is removed, nothing else.
        {"[R]\nYear=\"1999\"\n", "R", "Year", "1999"},
        {"[R]\nYear='1999'\n", "R", "Year", "1999"},
        {"[R]\nYear=\"1999\n", "R", "Year", "\"1999"},
        {"[R]\nYear=\"1999'\n", "R", "Year", "\"1999'"},
        // Present but empty is the empty text; the value may hold '='.
        {"[R]\nYear=\n", "R", "Year", ""},
        {"[R]\nYear=   \n", "R", "Year", ""},
        {"[Misc]\nPicture Directory=/a=b\n", "Misc", "Picture Directory", "/a=b"},
        // A NUL byte ends the value.
        {std::string("[R]\nYear=19\0" "99\n", 14), "R", "Year", "19"},
        // The first key of the first matching section wins; text after "]" is ignored.
        {"[Colours]\nBody=1\nBody=2\n", "Colours", "Body", "1"},
        {"[Colours] trailing\nBody=1\n", "Colours", "Body", "1"},
        // Not there: other section, before any section, a comment, a broken header,
        // a line without "=", a longer or shorter name.
        {"[Misc]\nBody=1\n", "Colours", "Body", std::nullopt},
        {"Body=1\n[Colours]\n", "Colours", "Body", std::nullopt},
        {"[Colours]\n;Body=1\n", "Colours", "Body", std::nullopt},
        {"[Colours\nBody=1\n", "Colours", "Body", std::nullopt},
        {"[Colours]\nBody\n", "Colours", "Body", std::nullopt},
        {"[Colours]\nBodyX=1\nBod=1\n", "Colours", "Body", std::nullopt},
        {"[Colours]\n[Misc]\nBody=1\n", "Colours", "Body", std::nullopt},
        {"", "Colours", "Body", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Show(FindProfileValue(c.text, c.section, c.key)), Show(c.value));
    }
}

TEST(ParseProfileInteger, ReadsDecimalAndBothHexadecimalForms) {
    struct Case {
        std::string text;
        std::optional<int> value;
    };
    // Both hexadecimal prefixes give 3 * 16 + 12 = 60 for 3C, and a sign may stand before the
    // prefix: -$10 is -16. The edges sit one apart: 2147483647 is accepted, 2147483648 is not a
    // number. 0x100000000 would turn into 0 if only its low 32 bits were kept. The smallest int is
    // spelled as a subtraction because 2147483648 alone doesn't fit an int.
    const Case cases[] = {
        {"99", 99},
        {"0", 0},
        {"007", 7},
        {"-1", -1},
        {"+7", 7},
        {" 12", 12},
        {"0x3C", 60},
        {"0X3c", 60},
        {"$3C", 60},
        {"$3c", 60},
        {"-$10", -16},
        {"0x7FFFFFFF", 2147483647},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        // Not a number: the caller takes the default.
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"no", std::nullopt},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"-", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"3.5", std::nullopt},
        {"0x3G", std::nullopt},
        {"2147483648", std::nullopt},
        {"0x100000000", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        // Brackets make the empty text and the leading blank of " 12" visible in a failure.
        SCOPED_TRACE("[" + c.text + "]");
        EXPECT_EQ(ParseProfileInteger(c.text), c.value);
    }
}

TEST(SetProfileValue, ReplacesInPlaceAndAppendsWhereWindowsDoes) {
    struct Case {
        std::string rule;
        std::string text;
        std::string section;
        std::string key;
        std::string value;
        std::string expected;
    };
    // Line ends decide most of the odd cases. In "[A]\nx=1" a new key gets a line end before it
    // and none after, so the file still ends without one; a new section's lines are each ended.
    // Replacing "body = 2 " drops the blank after the old value but keeps those around "=".
    const Case cases[] = {
        {"a new file gets the section and the key", "", "Misc", "Delay", "20",
         "[Misc]\nDelay=20\n"},
        {"the value is replaced where it stands, the key keeps its spelling and spacing",
         "; mine\n[colours]\nbody = 2 \nHead=6\n", "Colours", "Body", "5",
         "; mine\n[colours]\nbody = 5\nHead=6\n"},
        {"only the first of two equal keys changes", "[A]\nk=1\nk=2\n", "A", "K", "9",
         "[A]\nk=9\nk=2\n"},
        {"an empty value is filled", "[A]\nk=\nz=1\n", "A", "k", "v", "[A]\nk=v\nz=1\n"},
        {"CRLF line ends stay", "[A]\r\nk=1\r\nz=2\r\n", "A", "k", "22", "[A]\r\nk=22\r\nz=2\r\n"},
        {"a new key goes after the section's last non-blank line",
         "[A]\nx=1\n; note\n\n\n[B]\ny=2\n", "A", "k", "v",
         "[A]\nx=1\n; note\nk=v\n\n\n[B]\ny=2\n"},
        {"a new key in the last section without a final line end",
         "[A]\nx=1", "A", "k", "v", "[A]\nx=1\nk=v"},
        {"a new key in an empty section", "[A]\n[B]\n", "A", "k", "v", "[A]\nk=v\n[B]\n"},
        {"a new section goes at the end, after a line end is added", "[A]\nx=1", "B", "k", "v",
         "[A]\nx=1\n[B]\nk=v\n"},
        {"new lines take the file's CRLF", "[A]\r\nx=1\r\n", "B", "k", "v",
         "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
        {"the first of two equal sections takes the key", "[A]\nx=1\n[B]\n[a]\ny=2\n", "A", "k",
         "v", "[A]\nx=1\nk=v\n[B]\n[a]\ny=2\n"},
        {"a byte-order mark stays in front", "\xEF\xBB\xBF[A]\nk=1\n", "A", "k", "2",
         "\xEF\xBB\xBF[A]\nk=2\n"},
        {"garbage and keys before the first section are kept",
         "k=0\n\x01\x02 junk\n", "A", "k", "v", "k=0\n\x01\x02 junk\n[A]\nk=v\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        const std::string result = SetProfileValue(c.text, c.section, c.key, c.value);
        EXPECT_EQ(result, c.expected);
        // The round trip catches a key written where the reader doesn't look, such as in the
        // second of two equal sections. Values with outer blanks or matching quotes need thought
        // before being added here, since FindProfileValue strips those.
        EXPECT_EQ(FindProfileValue(result, c.section, c.key), c.value);
    }
}

class IniFileTest : public ::testing::Test {
protected:
    ScratchDir dir;
    // Built from `dir`, so it must stay declared after it: members are initialised in declaration
    // order. The file itself doesn't exist until a test writes it.
    std::string path = dir / "settings.ini";
};

TEST_F(IniFileTest, ReadsTypedValuesWithTheirDefaults) {
    WriteFile(path, "[S]\nhex=0x3C\ndollar=$3C\nword=abc\nempty=\ntwo=2\nzero=0\nno=no\n"
                    "long=" + std::string(5000, 'x') + "\n");
    const IniFile file(path);
    EXPECT_EQ(file.ReadInteger("S", "hex", 20), 60);
    EXPECT_EQ(file.ReadInteger("S", "dollar", 20), 60);
    EXPECT_EQ(file.ReadInteger("S", "word", 20), 20);
    EXPECT_EQ(file.ReadInteger("S", "empty", 20), 20);
    EXPECT_EQ(file.ReadInteger("S", "missing", 20), 20);
    // A number other than 0 reads as true, so 2 does. "no" isn't a number and gives the default;
    // that default is true here, so a reader that took the word for false would be caught.
    EXPECT_TRUE(file.ReadBool("S", "two", false));
    EXPECT_FALSE(file.ReadBool("S", "zero", true));
    EXPECT_TRUE(file.ReadBool("S", "no", true));
    EXPECT_FALSE(file.ReadBool("S", "empty", false));
    // A present but empty string is returned as it is, while ReadInteger and ReadBool above treat
    // the same empty value as no number and take the default.
    EXPECT_EQ(file.ReadString("S", "empty", "1999"), "");
    EXPECT_EQ(file.ReadString("S", "missing", "1999"), "1999");
    // The 5000 characters are cut to the limit, so kMaxProfileStringLength can't go above 5000
    // without a longer value in this test.
    EXPECT_EQ(file.ReadString("S", "long", ""), std::string(kMaxProfileStringLength, 'x'));
}

TEST_F(IniFileTest, WritesThroughAndReadsBackItsOwnWrites) {
    // Neither "new" nor "deeper" exists yet; the first write has to create both.
    IniFile file(dir / "new/deeper/settings.ini");
    file.WriteInteger("Colours", "Body", -1);
    file.WriteBool("Misc", "Sound", false);
    file.WriteString("Colours", "Body", "4");
    EXPECT_EQ(ReadFile(file.Path()), "[Colours]\nBody=4\n[Misc]\nSound=0\n");
    EXPECT_EQ(file.ReadInteger("Colours", "Body", 0), 4);
    // A second object has seen none of the writes, so its 4 can only come from the disk.
    EXPECT_EQ(IniFile(file.Path()).ReadInteger("Colours", "Body", 0), 4);
    struct stat info {};
    ASSERT_EQ(stat((dir / "new").c_str(), &info), 0);
    // Directories made on the way are for the owner alone. The mask drops the file-type bits that
    // st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(IniFileTest, KeepsTheFilesModeAndASymbolicLink) {
    const std::string target = dir / "real.ini";
    WriteFile(target, "[A]\nk=1\n");
    // 0640 differs from the 0644 a new file gets under the common umask 022, so a replacement that
    // forgot to copy the mode would show.
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    ASSERT_EQ(symlink("real.ini", path.c_str()), 0);

    // Renaming a new file over `path` itself would turn the link into a regular file and leave
    // real.ini at k=1; the checks below rule out both.
    IniFile(path).WriteString("A", "k", "2");

    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(ReadFile(target), "[A]\nk=2\n");
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// Each case leaves something in the file's way; the write must fail with a
// message naming the file, and leave what was there.
TEST_F(IniFileTest, AFailedWriteNamesTheFileAndChangesNothing) {
    struct Case {
        std::string what;
        std::string path;
        std::string value;
    };
    WriteFile(dir / "plain", "not a directory");
    std::filesystem::create_directory(dir / "a directory.ini");
    WriteFile(dir / "huge.ini", std::string(kMaxIniFileBytes + 1, '\n'));
    WriteFile(dir / "ok.ini", "[A]\nk=1\n");
    // None of these obstacles relies on permission bits, which root would pass, so the cases hold
    // for any user. Written as it stands, the value with a line break would end the k line and
    // open a section B of its own.
    const Case cases[] = {
        {"parent is a regular file", dir / "plain/settings.ini", "1"},
        {"grandparent is a regular file", dir / "plain/sub/settings.ini", "1"},
        {"a directory in the file's place", dir / "a directory.ini", "1"},
        {"a file too large to rewrite whole", dir / "huge.ini", "1"},
        {"a value with a line break", dir / "ok.ini", "1\n[B]\nx=2"},
        {"a value with a carriage return", dir / "ok.ini", "1\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool existed = std::filesystem::exists(c.path);
        // A directory can't be read as text, so for that case only its existence is compared.
        const std::string before = existed && std::filesystem::is_regular_file(c.path) ? ReadFile(c.path) : "";
        // Constructed outside the try: an error thrown here would escape the test, so the obstacle
        // has to be reported by the write.
        IniFile file(c.path);
        try {
            file.WriteString("A", "k", c.value);
            ADD_FAILURE() << "no error";
        } catch (const IniError& error) {
            EXPECT_NE(std::string(error.what()).find(c.path), std::string::npos) << error.what();
        }
        EXPECT_EQ(std::filesystem::exists(c.path), existed);
        if (existed && std::filesystem::is_regular_file(c.path)) {
            EXPECT_EQ(ReadFile(c.path), before);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "plain/sub"));
}

// A full disk, made with the file-size limit (it binds root too): the write
// fails and the old file is still whole, with no temporary file left over.
TEST_F(IniFileTest, AFullDiskLeavesTheOldFileWhole) {
    const std::string before = "[Colours]\nBody=2\n; " + std::string(200, '-') + "\n";
    WriteFile(path, before);

    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error code that can become an IniError.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    // The old text is 220 bytes, so the limit is 225. The new section and key add 48 bytes, and
    // the resulting 268 can't be written whole. Only the soft limit is lowered, because an
    // unprivileged process can raise that again up to the hard one.
    tight.rlim_cur = before.size() + 5;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    std::string message;
    try {
        IniFile(path).WriteString("Misc", "Picture Directory", "/somewhere/rather/long");
    } catch (const IniError& error) {
        message = error.what();
    }
    // Put back before any check, since the limit binds every regular file the process writes, a
    // test report included. That is why the error text is only stored until here.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_NE(message.find(path), std::string::npos) << message;
    EXPECT_EQ(ReadFile(path), before);
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        EXPECT_EQ(entry.path().string(), path) << "left over";
    }
}

// Another program writes the file between this one's read and its replace:
// the replace starts over from the other program's text, so the update is
// kept, and gives up, changing nothing, when the file never holds still.
TEST_F(IniFileTest, AnotherWriterMeanwhileIsNotUndone) {
    // Writers as other programs write: a new file renamed over the old one
    // (most editors), or the file truncated and rewritten where it stands.
    const auto renameWriter = [this](const std::string& text) {
        // The text goes to a second name first, so the rename swaps in a different file instead of
        // changing the one already read. It also uses up the ".theirs" name, which the leftover
        // check relies on.
        WriteFile(path + ".theirs", text);
        ASSERT_EQ(std::rename((path + ".theirs").c_str(), path.c_str()), 0);
    };
    const auto truncateWriter = [this](const std::string& text) { WriteFile(path, text); };
    struct Case {
        const char* what;
        std::string before;                          // the file as this program reads it first
        std::function<void(const std::string&)> writer;
        int writes;                                  // how many of this program's reads are followed by a write
        std::string after;                           // the file in the end
        bool saved;
    };
    const Case cases[] = {
        {"a rename after the read", "[Misc]\nDelay=5\n", renameWriter, 1,
         "[Theirs]\nN=1\n[Misc]\nDelay=30\n", true},
        // The read came at the moment the other program had truncated the
        // file: it came back empty, but the file is not.
        {"a truncate and rewrite around the read", "", truncateWriter, 1,
         "[Theirs]\nN=1\n[Misc]\nDelay=30\n", true},
        {"a writer that never stops", "[Misc]\nDelay=5\n", renameWriter, kReplaceAttempts,
         "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(path, c.before);
        int reads = 0;
        std::string lastTheirs;
        std::string message;
        try {
            // The callback runs between the read and the replace, which makes it the place to act
            // as the other program. With one write, the first pass returns a text built from the
            // stale read and must be discarded; the second gets "[Theirs]\nN=1..." and sets
            // Delay=30 in it.
            ReplaceIniFile(path, [&](const std::string& text) {
                ++reads;
                if (reads <= c.writes) {
                    // N is the number of the read, so successive writes differ and the last one
                    // can be recognised.
                    lastTheirs = "[Theirs]\nN=" + std::to_string(reads) + "\n[Misc]\nDelay=5\n";
                    c.writer(lastTheirs);
                }
                return SetProfileValue(text, "Misc", "Delay", "30");
            });
        } catch (const IniError& error) {
            message = error.what();
        }
        EXPECT_EQ(message.empty(), c.saved) << message;
        if (c.saved) {
            EXPECT_EQ(reads, c.writes + 1);
            EXPECT_EQ(ReadFile(path), c.after);
        } else {
            EXPECT_NE(message.find(path), std::string::npos) << message;
            // Each allowed attempt met a new write, so the count ends exactly at the limit. The
            // final text depends on that limit, which is why it is compared with `lastTheirs` and
            // the case leaves `after` empty.
            EXPECT_EQ(reads, kReplaceAttempts);
            EXPECT_EQ(ReadFile(path), lastTheirs);
        }
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            EXPECT_EQ(entry.path().string(), path) << "left over";
        }
    }
}

}  // namespace
}  // namespace config
