/*
 * Feeds argument lists to ParseCommandLine and checks the outcome: either ok with an action, a
 * host and the option values, or an error text of one line. RunModeFromSwitch, which sorts a
 * Windows-style switch into a run mode, is tested by itself first. The tables then cover which
 * action and host win when several are given, which options a run accepts, the ranges of the
 * values, and the refusal of unknown names. The usage text is checked against the same names and
 * ranges, so a change to an option usually touches several of these tables.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace shell {
namespace {

// The brackets keep empty arguments and stray spaces visible in a failure: "/s" and an empty text
// give "[/s][]".
std::string Joined(const std::vector<std::string>& args) {
    std::string line;
    for (const auto& a : args) line += "[" + a + "]";
    return line;
}

// A dash works for the saver switch but not for preview: "-s" runs the saver while "-p"
// configures. The comparison takes the whole argument, so the trailing space in "/S " is enough to
// make it another word.
TEST(RunModeFromSwitch, ComparesTheWholeUpperCasedArgument) {
    struct Case {
        std::string argument;
        RunMode mode;
    };
    const Case cases[] = {
        // The saver switches, in any case.
        {"/S", RunMode::Saver}, {"/s", RunMode::Saver}, {"-S", RunMode::Saver},
        {"-s", RunMode::Saver}, {"S", RunMode::Saver},  {"s", RunMode::Saver},
        // Preview and password end at once.
        {"/P", RunMode::Preview}, {"/p", RunMode::Preview}, {"/a", RunMode::Password},
        {"/A", RunMode::Password},
        // Anything else, appended characters included, configures.
        {"", RunMode::Configure}, {"/c", RunMode::Configure}, {"/c:1234", RunMode::Configure},
        {"/s2", RunMode::Configure}, {"/S ", RunMode::Configure}, {"-p", RunMode::Configure},
        {"ss", RunMode::Configure}, {"/", RunMode::Configure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("argument [" + c.argument + "]");
        EXPECT_EQ(RunModeFromSwitch(c.argument), c.mode);
    }
}

TEST(ParseCommandLine, DecidesTheAction) {
    struct Case {
        std::vector<std::string> args;
        Action action;
        SaverHost host;
    };
    // Where several options meet, the table fixes the order: --record wins over --trace, and a
    // host option or a saver switch turns --trace into a saver run that also traces. Among hosts
    // --window-id wins over --root, --root over --background, and --background over --window. Help
    // keeps the host it was given, as "--root --h" shows.
    const Case cases[] = {
        {{}, Action::Configure, SaverHost::FullScreen},
        {{"/c"}, Action::Configure, SaverHost::FullScreen},
        // After a configure switch the rest is not looked at, bad or not.
        {{"/c:99", "--delay", "nonsense"}, Action::Configure, SaverHost::FullScreen},
        {{"/c", "--trace", "--root"}, Action::Configure, SaverHost::FullScreen},
        // A dash and one letter is a Windows-style switch, not an option.
        {{"-c"}, Action::Configure, SaverHost::FullScreen},
        {{"-p"}, Action::Configure, SaverHost::FullScreen},
        {{"S"}, Action::Saver, SaverHost::FullScreen},
        {{"/S", "-fps"}, Action::Saver, SaverHost::FullScreen},
        {{"/p", "123"}, Action::EndAtOnce, SaverHost::FullScreen},
        {{"/a", "0x55"}, Action::EndAtOnce, SaverHost::FullScreen},
        {{"/s"}, Action::Saver, SaverHost::FullScreen},
        {{"-s", "--delay", "1000"}, Action::Saver, SaverHost::FullScreen},
        {{"/s", "--trace", "t.jsonl"}, Action::Saver, SaverHost::FullScreen},
        // Options alone decide the mode; one dash or two mean the same.
        {{"--root"}, Action::Saver, SaverHost::Root},
        {{"-root"}, Action::Saver, SaverHost::Root},
        {{"--window"}, Action::Saver, SaverHost::Window},
        {{"-window-id", "0x2a"}, Action::Saver, SaverHost::WindowId},
        {{"--root", "--window-id", "42"}, Action::Saver, SaverHost::WindowId},
        // The background layer; XScreenSaver's hosting wins over it.
        {{"--background"}, Action::Saver, SaverHost::Background},
        {{"/s", "--background", "--window"}, Action::Saver, SaverHost::Background},
        {{"--background", "--root"}, Action::Saver, SaverHost::Root},
        {{"--trace", "t.jsonl", "--frames", "10"}, Action::Trace, SaverHost::FullScreen},
        {{"--root", "--trace", "t.jsonl"}, Action::Saver, SaverHost::Root},
        {{"--window", "--trace", "t.jsonl"}, Action::Saver, SaverHost::Window},
        {{"--record", "out", "--trace", "t.jsonl"}, Action::Record, SaverHost::FullScreen},
        {{"--help"}, Action::Help, SaverHost::FullScreen},
        // -h is the usage, first or after a switch; a bare h stays a switch.
        {{"-h"}, Action::Help, SaverHost::FullScreen},
        {{"/s", "-h"}, Action::Help, SaverHost::FullScreen},
        {{"--root", "--h"}, Action::Help, SaverHost::Root},
        {{"h"}, Action::Configure, SaverHost::FullScreen},
        {{"-help"}, Action::Help, SaverHost::FullScreen},
        {{"/s", "--version"}, Action::Version, SaverHost::FullScreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        const ParseResult result = ParseCommandLine(c.args);
        // The options of a refused line mean nothing, so the test stops here and prints the
        // parser's own error.
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.options.action, c.action);
        EXPECT_EQ(result.options.host, c.host);
    }
}

TEST(ParseCommandLine, ReadsOptionValues) {
    // A --record run is used because it takes both --every and --size. The seed is the largest one
    // accepted, 2^32 - 1; one more is refused in RejectsMissingAndMalformedValues.
    const ParseResult result = ParseCommandLine({"--record", "dir", "--frames", "120", "--every", "7",
                                                 "--size", "640x360", "--seed", "4294967295",
                                                 "--clock", "2026-12-31 23:59:59.50", "--delay", "0"});
    ASSERT_TRUE(result.ok) << result.error;
    const Options& o = result.options;
    EXPECT_EQ(o.recordDir, "dir");
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.every, 7);
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 360);
    EXPECT_TRUE(o.haveSeed);
    EXPECT_EQ(o.seed, 4294967295UL);
    // Has to hold before the clock is looked into, since reading an empty optional through -> is
    // undefined.
    ASSERT_TRUE(o.clock.has_value());
    EXPECT_EQ(o.clock->year, 2026);
    EXPECT_EQ(o.clock->second, 59);
    // The two digits after the point are hundredths, so "59.50" is second 59 and 50 hundredths.
    EXPECT_EQ(o.clock->hundredths, 50);
    EXPECT_EQ(o.delayMicroseconds, 0);
    // A second line is needed because a --record run refuses --fps. The window id is given in
    // hexadecimal here; DecidesTheAction has it in decimal too.
    const ParseResult hosted = ParseCommandLine({"--window-id", "0x1A00003", "--fps"});
    ASSERT_TRUE(hosted.ok) << hosted.error;
    EXPECT_EQ(hosted.options.windowId, 0x1A00003UL);
    EXPECT_TRUE(hosted.options.showFps);
}

// An option the chosen run has no use for is refused, as the usage promises
// for a bad option, never passed over without a word.
TEST(ParseCommandLine, AnOptionTheRunDoesNotUseIsRefused) {
    // The same option can be right for one run and wrong for another: --fps is refused with
    // --trace alone, but accepted below when --window gives the traced run a window. In the last
    // line both --every and --size are unused, and the error opens with --every.
    const struct {
        std::vector<std::string> args;
        std::string error;  // the line's start
    } refused[] = {
        {{"/s", "--size", "7x7"}, "--size is not used by the saver on a screen: it is for a --record run"},
        {{"--window", "--every", "5"}, "--every is not used by the saver on a screen"},
        {{"--trace", "t", "--size", "7x7"}, "--size is not used by a --trace run without a window"},
        {{"--trace", "t", "--fps"}, "--fps is not used by a --trace run without a window"},
        {{"--trace", "t", "--x11"}, "--x11 is not used by a --trace run"},
        {{"--record", "d", "--window"}, "--window is not used by a --record run"},
        {{"--record", "d", "--root"}, "--root is not used by a --record run"},
        {{"--record", "d", "--fps"}, "--fps is not used by a --record run"},
        {{"--root", "--every", "2", "--size", "9x9"}, "--every is not used by the saver on a screen"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(Joined(c.args));
        const ParseResult result = ParseCommandLine(c.args);
        EXPECT_FALSE(result.ok);
        // Searching backwards from position 0 can only match at the very start, so this tests a
        // prefix; the rest of the message may vary.
        EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << result.error;
        // An error has to fit on one line, which the tests of refused input below check as well.
        EXPECT_EQ(result.error.find('\n'), std::string::npos);
    }
    // What each run uses: the frames, the clock and the seed by every run,
    // a trace beside a drawn or recorded run; --help takes anything.
    const std::vector<std::string> used[] = {
        {"/s", "--frames", "5"},
        {"/s", "--clock", "2026-12-31 23:59:59.50", "--seed", "3", "--episode", "rival"},
        {"--window", "--trace", "t", "--fps", "--x11"},
        {"--record", "d", "--trace", "t", "--size", "7x7", "--every", "2", "--delay", "5"},
        {"--trace", "t", "--frames", "9", "--delay", "5", "--no-sound"},
        {"/s", "--size", "7x7", "--help"},
    };
    // These guard against refusing too much: a run that stopped accepting one of its own options
    // would fail here and not in the table above.
    for (const auto& args : used) {
        SCOPED_TRACE(Joined(args));
        const ParseResult result = ParseCommandLine(args);
        EXPECT_TRUE(result.ok) << result.error;
    }
}

// The episode must not influence which run is chosen, so each line checks the action beside it.
// Without the option the value is kNone.
TEST(ParseCommandLine, EpisodeAskedForInEveryRunMode) {
    const struct {
        std::vector<std::string> args;
        director::EpisodeOnDemand episode;
        Action action;
    } kCases[] = {
        {{"/s", "--episode", "gunner"}, director::EpisodeOnDemand::kGunner, Action::Saver},
        {{"--window", "--episode", "rival"}, director::EpisodeOnDemand::kRival, Action::Saver},
        {{"--root", "-episode", "gunner"}, director::EpisodeOnDemand::kGunner, Action::Saver},
        {{"--trace", "t", "--episode", "rival"}, director::EpisodeOnDemand::kRival, Action::Trace},
        {{"--record", "d", "--episode", "gunner"}, director::EpisodeOnDemand::kGunner, Action::Record},
        {{"/s"}, director::EpisodeOnDemand::kNone, Action::Saver},
    };
    for (const auto& k : kCases) {
        SCOPED_TRACE(Joined(k.args));
        const ParseResult result = ParseCommandLine(k.args);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.options.episode, k.episode);
        EXPECT_EQ(result.options.action, k.action);
    }
    // Ties the usage text to the parser, so that the option can't be dropped from the help while
    // it still works.
    EXPECT_NE(std::string(UsageText()).find("--episode"), std::string::npos);
}

TEST(ParseCommandLine, SoundOptionsOverrideTheSettingForTheRun) {
    struct Case {
        std::vector<std::string> args;
        // Three states: empty when neither option was given, otherwise the value asked for. An
        // empty value must not be mixed up with false, or the settings file would lose its say.
        std::optional<bool> sound;
    };
    const Case cases[] = {
        // Without either option the settings file decides.
        {{"/s"}, std::nullopt},
        {{"--root"}, std::nullopt},
        {{"--root", "--no-sound"}, false},
        {{"-root", "-sound"}, true},
        {{"/s", "--sound"}, true},
        // The last one given wins, as XScreenSaver's command lines expect.
        {{"--root", "--sound", "--no-sound"}, false},
        {{"--root", "--no-sound", "--sound"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        const ParseResult result = ParseCommandLine(c.args);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.options.action, Action::Saver);
        // Comparing the optionals themselves tells "not given" from false, which a plain test for
        // truth would not.
        EXPECT_EQ(result.options.sound, c.sound);
    }
}

TEST(ParseCommandLine, MistypedOptionsAreRefusedWhereverTheyStand) {
    struct Case {
        std::vector<std::string> args;
        std::string refused;     // the argument the error names
        std::string suggestion;  // the option it offers instead, if any
    };
    // Option names are case sensitive, unlike the switches: "--Root" is refused but "/s" equals
    // "/S". Unknown names are refused even after /c, where a bad value such as "--delay nonsense"
    // is passed over. A suggestion is made only for a near miss, so "--colour" and "--no-fps" get
    // none.
    const Case cases[] = {
        // As the first argument, with one dash or two.
        {{"--windwo"}, "--windwo", "--window"},
        {{"-windwo"}, "-windwo", "--window"},
        {{"--Root"}, "--Root", "--root"},
        {{"---root"}, "---root", "--root"},
        {{"--colour", "red"}, "--colour", ""},
        // After the saver's switch or an option.
        {{"/s", "--windwo"}, "--windwo", "--window"},
        {{"--root", "--body-color", "red"}, "--body-color", "--body-colour"},
        {{"--root", "--nosound"}, "--nosound", "--no-sound"},
        {{"--root", "--no-fps"}, "--no-fps", ""},
        {{"--root", "--picture-delay", "20", "--countdwn"}, "--countdwn", "--countdown"},
        // After a switch whose rest is not used, and after "anything else".
        {{"/c", "--windwo"}, "--windwo", "--window"},
        {{"/c:1234", "-fpss"}, "-fpss", "--fps"},
        {{"/p", "0x1234", "--bogus"}, "--bogus", ""},
        {{"/a", "--help-me"}, "--help-me", ""},
        {{"configure", "--versoin"}, "--versoin", "--version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        const ParseResult result = ParseCommandLine(c.args);
        EXPECT_FALSE(result.ok);
        // The argument is quoted as it was typed, with its own dashes, while the suggestion is
        // written with two: "-windwo" leads to "--window". The closing quote in the search makes
        // sure that the whole name was reported.
        EXPECT_NE(result.error.find("unknown option \"" + c.refused + "\""), std::string::npos) << result.error;
        // An empty suggestion is a check too: the error then must not offer anything, since a
        // far-fetched guess would mislead.
        if (c.suggestion.empty())
            EXPECT_EQ(result.error.find("did you mean"), std::string::npos) << result.error;
        else
            EXPECT_NE(result.error.find("did you mean " + c.suggestion + "?"), std::string::npos) << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos);
    }
}

TEST(ParseCommandLine, ReadsTheSettingsForOneRun) {
    struct Case {
        std::vector<std::string> args;
        // The lambdas capture nothing, so they convert to a plain function pointer, and each case
        // checks just the fields it is about.
        void (*expect)(const Options&);
    };
    const Case cases[] = {
        // Nothing given: every setting comes from the file.
        {{"--root"},
         [](const Options& o) {
             // Asks whether any setting was given, not what it is: an optional that holds false,
             // as after --no-sound, would count as given and fail here.
             EXPECT_FALSE(o.bodyColour || o.headColour || o.otherColour || o.pictureDelay || o.externalPictures ||
                          o.pictureDirectory || o.countdown || o.releaseDate || o.sound);
         }},
        // Colours by the dialog's names, in any case, as their list indexes.
        {{"--root", "--body-colour", "red", "--head-colour", "SILVER", "-other-colour", "bLuE"},
         [](const Options& o) {
             // The indexes follow the order of the names in the usage text: Red 0, Purple 1, White
             // 2, Green 3, Black 4, Yellow 5, Silver 6, Blue 7. Reordering that list changes what
             // these numbers mean.
             EXPECT_EQ(o.bodyColour, 0);
             EXPECT_EQ(o.headColour, 6);
             EXPECT_EQ(o.otherColour, 7);
         }},
        {{"/s", "--body-colour", "Purple"}, [](const Options& o) { EXPECT_EQ(o.bodyColour, 1); }},
        // The picture delay at both ends of its range.
        {{"--root", "--picture-delay", "5"}, [](const Options& o) { EXPECT_EQ(o.pictureDelay, 5); }},
        {{"--root", "--picture-delay", "60"}, [](const Options& o) { EXPECT_EQ(o.pictureDelay, 60); }},
        {{"--root", "--pictures", "--picture-dir", "/home/me/Pictures"},
         [](const Options& o) {
             EXPECT_EQ(o.externalPictures, true);
             EXPECT_EQ(o.pictureDirectory, "/home/me/Pictures");
         }},
        {{"--root", "-no-pictures"}, [](const Options& o) { EXPECT_EQ(o.externalPictures, false); }},
        {{"--root", "--no-countdown"}, [](const Options& o) { EXPECT_EQ(o.countdown, false); }},
        {{"--root", "--countdown", "--release", "2030-01-31"},
         [](const Options& o) {
             EXPECT_EQ(o.countdown, true);
             // The extra parentheses keep the commas inside the braces from being read as further
             // arguments of the macro.
             EXPECT_EQ(o.releaseDate, (CalendarDate{2030, 1, 31}));
         }},
        // Leap days where they exist.
        {{"--root", "--release", "2028-02-29"}, [](const Options& o) { EXPECT_EQ(o.releaseDate, (CalendarDate{2028, 2, 29})); }},
        {{"--root", "--release", "2000-02-29"}, [](const Options& o) { EXPECT_EQ(o.releaseDate, (CalendarDate{2000, 2, 29})); }},
        // The last one given wins.
        {{"--root", "--countdown", "--no-countdown", "--body-colour", "red", "--body-colour", "green"},
         [](const Options& o) {
             EXPECT_EQ(o.countdown, false);
             // Green is 3 and red is 0, so a parser that kept the first value would give 0 here.
             EXPECT_EQ(o.bodyColour, 3);
         }},
        // The settings go with runs without a window too.
        {{"--trace", "t", "--no-sound", "--picture-delay", "30"},
         [](const Options& o) {
             // Checked beside the settings because none of them may turn a trace without a window
             // into a saver run.
             EXPECT_EQ(o.action, Action::Trace);
             EXPECT_EQ(o.sound, false);
             EXPECT_EQ(o.pictureDelay, 30);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        const ParseResult result = ParseCommandLine(c.args);
        ASSERT_TRUE(result.ok) << result.error;
        c.expect(result.options);
    }
}

TEST(ParseCommandLine, RefusesSettingsOutsideTheirRange) {
    // Every line has to hold the faulty option as its second argument, since the loop looks for
    // args[1] in the error. The dates try the calendar's edges: 1900 is divisible by 100 but not
    // by 400, so it has no February 29, whereas 2000 has one and is accepted above. April ends on
    // the 30th, and day 0 and year 0 don't exist. Month and day need both digits, so "2030-1-01"
    // fails.
    const std::vector<std::string> bad[] = {
        // Colours outside the dialog's list, or given by number.
        {"--root", "--body-colour", "pink"}, {"--root", "--head-colour", "2"}, {"--root", "--other-colour", ""},
        {"--root", "--body-colour", "red "}, {"--root", "--body-colour"},
        // The picture delay outside 5..60.
        {"--root", "--picture-delay", "4"}, {"--root", "--picture-delay", "61"},
        {"--root", "--picture-delay", "20s"}, {"--root", "--picture-delay", "-5"},
        // Dates that are not YYYY-MM-DD or not in the calendar.
        {"--root", "--release", "2027-02-29"}, {"--root", "--release", "1900-02-29"},
        {"--root", "--release", "2030-13-01"}, {"--root", "--release", "2030-04-31"},
        {"--root", "--release", "2030-01-00"}, {"--root", "--release", "0000-01-01"},
        {"--root", "--release", "2030-1-01"}, {"--root", "--release", "20300101"},
        {"--root", "--release", "2030-01-01 "}, {"--root", "--release", "30-01-2030"},
        // A missing value, or an option where the value should be.
        {"--root", "--release"}, {"--root", "--picture-dir", ""}, {"--root", "--picture-dir", "--fps"},
        {"--root", "--release", "--no-countdown"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(Joined(args));
        const ParseResult result = ParseCommandLine(args);
        EXPECT_FALSE(result.ok);
        // The error names the option whose value is wrong.
        EXPECT_NE(result.error.find(args[1]), std::string::npos) << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos);
    }
}

// A value attached with "=" is the value after a space, as GNU's getopt
// takes it; the attached one may start with a dash, since it cannot be
// another option.
TEST(ParseCommandLine, TakesAValueAttachedWithAnEqualsSign) {
    struct Case {
        std::vector<std::string> args;
        Action action;
        SaverHost host;
    };
    // The name ends at the first equals sign, so "--picture-dir=-odd=name" leaves "-odd=name" as
    // the value. Written with a space, a following option such as --fps is not taken as a folder,
    // as the test before shows.
    const Case cases[] = {
        {{"--delay=5"}, Action::Saver, SaverHost::FullScreen},
        {{"/s", "--delay=5", "--release=2030-05-19"}, Action::Saver, SaverHost::FullScreen},
        {{"--window-id=0x10", "--delay", "5"}, Action::Saver, SaverHost::WindowId},
        {{"-delay=5", "--picture-dir=-odd=name", "--window"}, Action::Saver, SaverHost::Window},
        {{"--trace=t", "--frames=9", "--delay=5"}, Action::Trace, SaverHost::FullScreen},
        {{"/c", "--delay=5"}, Action::Configure, SaverHost::FullScreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        const ParseResult result = ParseCommandLine(c.args);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.options.action, c.action);
        EXPECT_EQ(result.options.host, c.host);
        // After a configure switch the values are not read, so the delay of 5 is only expected
        // from the other runs.
        if (c.action != Action::Configure) {
            EXPECT_EQ(result.options.delayMicroseconds, 5);
        }
    }
    const ParseResult odd = ParseCommandLine({"--window", "--picture-dir=-odd=name", "--release=2030-05-19"});
    ASSERT_TRUE(odd.ok) << odd.error;
    // Both the leading dash and the second equals sign have to survive.
    EXPECT_EQ(odd.options.pictureDirectory, "-odd=name");
    EXPECT_EQ(odd.options.releaseDate, (CalendarDate{2030, 5, 19}));

    // An option that takes no value refuses one; an unknown one is named
    // without what was attached.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } refused[] = {
        {{"/s", "--fps=1"}, "--fps takes no value, not \"1\""},
        {{"/s", "--sound=off"}, "--sound takes no value, not \"off\""},
        {{"/s", "--delay="}, "--delay takes a whole number 0 to 10000000, not \"\""},
        {{"/s", "--trace="}, "--trace needs FILE, not an empty text"},
        {{"/s", "--windwo=1"}, "unknown option \"--windwo\" (did you mean --window?)"},
        {{"--bogus=1"}, "unknown option \"--bogus\""},
        {{"/c", "--delya=5"}, "unknown option \"--delya\" (did you mean --delay?)"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(Joined(c.args));
        const ParseResult result = ParseCommandLine(c.args);
        EXPECT_FALSE(result.ok);
        // The whole message is compared here, not a part of it, so any change of wording, of the
        // delay's range or of the quoting has to be made in this table as well. The lines also
        // show that an empty attached value is an error and not the default.
        EXPECT_EQ(result.error, c.error);
    }
}

TEST(UsageText, ListsTheSettingsWithTheirRanges) {
    const std::string usage = UsageText();
    // These texts repeat what the parser enforces: 5 to 60 is the range tried at both ends in the
    // tests above, and the colour names stand in the order of their indexes. Changing a limit
    // means changing it in the usage too.
    for (const char* text : {"--body-colour COLOUR", "--head-colour COLOUR", "--other-colour COLOUR",
                             "--picture-delay SECONDS", "(5 to 60)", "--pictures, --no-pictures", "--picture-dir DIR",
                             "--countdown, --no-countdown", "--release YYYY-MM-DD", "--sound, --no-sound",
                             "Red, Purple, White, Green, Black, Yellow, Silver or Blue"}) {
        EXPECT_NE(usage.find(text), std::string::npos) << text;
    }
    EXPECT_EQ(usage.rfind("usage: kxorb-saver ", 0), 0u);
    std::istringstream lines(usage);
    // getline drops the line break, so 79 is the longest visible line, which still fits a terminal
    // 80 columns wide. The failure prints the line that is too long.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
}

// The defaults are filled in whether or not the run takes the option: "/s" refuses --size and
// --every, yet the width, height and every still hold their values.
TEST(ParseCommandLine, DefaultsFollowTheSaverConventions) {
    const ParseResult result = ParseCommandLine({"/s"});
    ASSERT_TRUE(result.ok);
    // About a sixtieth of a second: 1000000 / 60 is 16666.7 microseconds, rounded up.
    EXPECT_EQ(result.options.delayMicroseconds, 16667);
    EXPECT_FALSE(result.options.haveSeed);
    EXPECT_EQ(result.options.frames, 600);
    EXPECT_EQ(result.options.every, 60);
    EXPECT_EQ(result.options.width, 1280);
    EXPECT_EQ(result.options.height, 720);
}

TEST(ParseCommandLine, RejectsMissingAndMalformedValues) {
    // The bad --size and --every values stand after --record, because any other run would refuse
    // the option itself and the value would never be tried. "0x480" is a width of 0 and a height
    // of 480, not a hexadecimal number. 4294967296 is 2^32, one past the largest seed. Episode
    // names must match in case, so "Gunner" fails although colours may be written in any case.
    // "off" after --sound is a stray argument, since --sound takes no value.
    const std::vector<std::string> bad[] = {
        {"/s", "--delay"},          {"/s", "--delay", "-5"},      {"/s", "--delay", "12ms"},
        {"/s", "--seed", "x"},      {"/s", "--seed", "4294967296"}, {"--trace"},
        {"--trace", "t", "--frames", "0"}, {"--trace", "t", "--frames", "1e3"},
        {"--record", "d", "--size", "640"}, {"--record", "d", "--size", "0x480"},
        {"--record", "d", "--every", "0"}, {"--window-id", "zz"}, {"--window-id", "0"},
        {"/s", "--bogus"},          {"/s", "extra"},              {"--trace", ""},
        {"--trace", "--frames", "9"}, {"/s", "--delay", "--fps"},
        {"/s", "--episode"},        {"/s", "--episode", "Gunner"}, {"--window", "--episode", "duel"},
        {"--trace", "t", "--episode", ""},
        {"--root", "--sound", "off"}, {"--root", "--nosound"},
        // A clock that is no real local time, refused alike whatever the run
        // shows it on.
        {"/s", "--clock", "x"}, {"--window", "--clock", "2026-02-30 12:00:00.00"},
        {"--root", "--clock", "2026-06-01 24:00:00.00"}, {"--trace", "t", "--clock", "2026-06-01"},
        {"--record", "d", "--clock", "2026-06-01 12:00:60.00"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(Joined(args));
        const ParseResult result = ParseCommandLine(args);
        EXPECT_FALSE(result.ok);
        // The reasons differ from line to line, so only the presence of a message is required
        // here; the wording of some is checked in the tests above.
        EXPECT_FALSE(result.error.empty());
        EXPECT_EQ(result.error.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace shell
