// The idle resident's options, its settings section and the command line of
// the saver it starts.
#include <gtest/gtest.h>

#include <sstream>

#include "shell/command_line.h"
#include "shell/idle_settings.h"
#include "shell/saver_command_line.h"

namespace shell {
namespace {

// Brackets around each argument keep an empty one and one with blanks readable in a failure
// message: "--lock-command" followed by an empty text gives "[--lock-command][]".
std::string Joined(const std::vector<std::string>& args) {
    std::string line;
    for (const auto& a : args) line += "[" + a + "]";
    return line;
}

TEST(IdleOptions, StartTheResidentWithTheirValues) {
    const ParseResult idle = ParseCommandLine({"--idle", "3", "--lock-after", "2", "--lock-command", "touch /tmp/f"});
    ASSERT_TRUE(idle.ok) << idle.error;
    EXPECT_EQ(idle.options.action, Action::Idle);
    EXPECT_EQ(idle.options.idleSeconds, 3);
    EXPECT_EQ(idle.options.lockAfterSeconds, 2);
    EXPECT_EQ(idle.options.lockCommand, "touch /tmp/f");

    // --resident asks for the same action as --idle but names no wait. The wait stays unset rather
    // than taking a default here, which leaves room for the settings file to give it.
    const ParseResult resident = ParseCommandLine({"/s", "--resident", "--no-sound"});
    ASSERT_TRUE(resident.ok) << resident.error;
    EXPECT_EQ(resident.options.action, Action::Idle);
    EXPECT_FALSE(resident.options.idleSeconds);
    EXPECT_EQ(resident.options.sound, false);

    // Help wins even when a complete resident option stands before it.
    EXPECT_EQ(ParseCommandLine({"--idle", "5", "--help"}).options.action, Action::Help);
}

TEST(IdleOptions, RefusesWhatTheResidentCanNotDo) {
    const std::vector<std::string> bad[] = {
        // Whole seconds, at least one.
        {"--idle", "0"}, {"--idle", "1.5"}, {"--idle", "-3"}, {"--idle"}, {"--idle", "3s"},
        {"--idle", "3", "--lock-after", "0"}, {"--idle", "3", "--lock-command", ""},
        // It starts the full-screen saver, not another kind of run.
        {"--idle", "3", "--root"}, {"--idle", "3", "--window-id", "0x42"}, {"--resident", "--window"},
        {"--resident", "--background"}, {"--idle", "3", "--trace", "t.jsonl"}, {"--idle", "3", "--record", "d"},
        // A lock belongs to a resident.
        {"/s", "--lock-after", "5"}, {"--root", "--lock-command", "true"},
    };
    // A refusal must come with a reason, and the reason must fit on one line, without a newline
    // even at its end.
    for (const auto& args : bad) {
        SCOPED_TRACE(Joined(args));
        const ParseResult result = ParseCommandLine(args);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.empty());
        EXPECT_EQ(result.error.find('\n'), std::string::npos);
    }
}

TEST(IdleSettings, TakeTheFilesSectionThenTheCommandLine) {
    // The fields after args are what must come out. An empty lockAfter means no lock at all, and
    // problem tells whether something must be written to the problems stream.
    struct Case {
        const char* name;
        const char* file;
        std::vector<std::string> args;
        long wait;
        std::optional<long> lockAfter;
        const char* command;
        bool problem;
    };
    // A value is taken from the command line first, then from the [Idle] section, then from the
    // defaults: 300 seconds, no lock, "loginctl lock-session". Numbers may be hexadecimal in two
    // spellings, so 0x3C gives 60 and $10 gives 16. A LockAfter of 0 in the file turns the lock
    // off without a complaint, while a Wait of 0 is reported and the default kept.
    const Case cases[] = {
        {"no file", "", {"--resident"}, 300, std::nullopt, "loginctl lock-session", false},
        {"the file's values", "[Idle]\nWait=600\nLockAfter=120\nLockCommand=swaylock -f\n", {"--resident"}, 600, 120,
         "swaylock -f", false},
        {"names in any case, hexadecimal", "[idle]\nwait=0x3C\nlockafter=$10\n", {"--resident"}, 60, 16,
         "loginctl lock-session", false},
        {"LockAfter=0 is no lock", "[Idle]\nLockAfter=0\n", {"--resident"}, 300, std::nullopt, "loginctl lock-session",
         false},
        {"the command line wins", "[Idle]\nWait=600\nLockAfter=120\nLockCommand=swaylock -f\n",
         {"--idle", "3", "--lock-after", "2", "--lock-command", "touch f"}, 3, 2, "touch f", false},
        {"keys of other sections are not the resident's", "[Misc]\nWait=7\nLockAfter=9\n", {"--resident"}, 300,
         std::nullopt, "loginctl lock-session", false},
        {"a wait that is no number is said and left out", "[Idle]\nWait=soon\nLockAfter=-1\n", {"--resident"}, 300,
         std::nullopt, "loginctl lock-session", true},
        {"a wait of 0 is refused", "[Idle]\nWait=0\n", {"--resident"}, 300, std::nullopt, "loginctl lock-session",
         true},
        {"an empty command keeps the default", "[Idle]\nLockCommand=\n", {"--resident"}, 300, std::nullopt,
         "loginctl lock-session", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParseResult parsed = ParseCommandLine(c.args);
        ASSERT_TRUE(parsed.ok) << parsed.error;
        std::ostringstream problems;
        // The first argument is the text of the settings file, not its path, so the cases need no
        // file on disk.
        const IdleSettings settings = IdleSettingsFrom(c.file, parsed.options, problems);
        EXPECT_EQ(settings.waitSeconds, c.wait);
        EXPECT_EQ(settings.lockAfterSeconds, c.lockAfter);
        EXPECT_EQ(settings.lockCommand, c.command);
        // A bad value never stops the settings from being made. It is only reported, and the
        // checks above have shown that the default took its place.
        EXPECT_EQ(!problems.str().empty(), c.problem) << problems.str();
    }
}

// What the user gave the resident reaches each saver it starts: the saver's
// line, read back by the same parser, gives the same run.
TEST(SaverCommandLine, CarriesTheRunsOptionsToTheSaver) {
    // The first line sets nothing but the wait, so options left unset must come back unset. The
    // second sets many at once, with a blank inside the picture folder that must stay within one
    // argument. The third turns sound, pictures and countdown the other way from the second.
    const std::vector<std::string> given[] = {
        {"--idle", "3"},
        {"--idle", "3", "--no-sound", "--body-colour", "black", "--head-colour", "Red", "--other-colour", "Blue",
         "--picture-delay", "45", "--pictures", "--picture-dir", "/srv/my pictures", "--no-countdown", "--release",
         "2031-02-03", "--delay", "20000", "--fps", "--seed", "77", "--x11", "--lock-after", "9"},
        {"--resident", "--sound", "--no-pictures", "--countdown"},
    };
    for (const auto& args : given) {
        SCOPED_TRACE(Joined(args));
        const ParseResult resident = ParseCommandLine(args);
        ASSERT_TRUE(resident.ok) << resident.error;
        const std::vector<std::string> line = SaverCommandLine(resident.options);
        // The name and at least one argument must be there before line[0] is read and the range
        // from begin() + 1 is taken.
        ASSERT_GE(line.size(), 2u);
        EXPECT_EQ(line[0], "kxorb-saver");
        // The parser takes the arguments alone, so the program's name is left off.
        const ParseResult saver = ParseCommandLine(std::vector<std::string>(line.begin() + 1, line.end()));
        ASSERT_TRUE(saver.ok) << saver.error << " in " << Joined(line);
        const Options& a = resident.options;
        const Options& b = saver.options;
        // The action is the one that must differ from the resident's. If Idle were carried over,
        // the resident would start another resident instead of a saver.
        EXPECT_EQ(b.action, Action::Saver);
        EXPECT_EQ(b.host, SaverHost::FullScreen);
        EXPECT_EQ(b.sound, a.sound);
        EXPECT_EQ(b.bodyColour, a.bodyColour);
        EXPECT_EQ(b.headColour, a.headColour);
        EXPECT_EQ(b.otherColour, a.otherColour);
        EXPECT_EQ(b.pictureDelay, a.pictureDelay);
        EXPECT_EQ(b.externalPictures, a.externalPictures);
        EXPECT_EQ(b.pictureDirectory, a.pictureDirectory);
        EXPECT_EQ(b.countdown, a.countdown);
        EXPECT_EQ(b.releaseDate, a.releaseDate);
        EXPECT_EQ(b.delayMicroseconds, a.delayMicroseconds);
        EXPECT_EQ(b.showFps, a.showFps);
        EXPECT_EQ(b.haveSeed, a.haveSeed);
        EXPECT_EQ(b.seed, a.seed);
        EXPECT_EQ(b.forceX11, a.forceX11);
        // The second line gives --lock-after 9, which must stay with the resident. The parser
        // refuses that option on a line that starts no resident, so passing it on would leave the
        // saver with a line it can't read.
        EXPECT_FALSE(b.lockAfterSeconds);
    }
}

}  // namespace
}  // namespace shell
