#include "shell/command_line.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

std::string Joined(const std::vector<std::string>& args) {
    std::string line;
    for (const auto& a : args) line += "[" + a + "]";
    return line;
}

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
    const Case cases[] = {
        {{}, Action::Configure, SaverHost::FullScreen},
        {{"/c"}, Action::Configure, SaverHost::FullScreen},
        // After a configure switch the rest is not looked at, bad or not.
        {{"/c:99", "--delay", "nonsense"}, Action::Configure, SaverHost::FullScreen},
        {{"--bogus"}, Action::Configure, SaverHost::FullScreen},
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
        {{"--trace", "t.jsonl", "--frames", "10"}, Action::Trace, SaverHost::FullScreen},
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
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.options.action, c.action);
        EXPECT_EQ(result.options.host, c.host);
    }
}

TEST(ParseCommandLine, ReadsOptionValues) {
    const ParseResult result = ParseCommandLine({"--record", "dir", "--frames", "120", "--every", "7",
                                                 "--size", "640x360", "--seed", "4294967295",
                                                 "--clock", "2026-12-31 23:59:59.50", "--delay", "0",
                                                 "--window-id", "0x1A00003", "--fps"});
    ASSERT_TRUE(result.ok) << result.error;
    const Options& o = result.options;
    EXPECT_EQ(o.recordDir, "dir");
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.every, 7);
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 360);
    EXPECT_TRUE(o.haveSeed);
    EXPECT_EQ(o.seed, 4294967295UL);
    EXPECT_EQ(o.clock, "2026-12-31 23:59:59.50");
    EXPECT_EQ(o.delayMicroseconds, 0);
    EXPECT_EQ(o.windowId, 0x1A00003UL);
    EXPECT_TRUE(o.showFps);
}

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
    EXPECT_NE(std::string(UsageText()).find("--episode"), std::string::npos);
}

TEST(ParseCommandLine, SoundOptionsOverrideTheSettingForTheRun) {
    struct Case {
        std::vector<std::string> args;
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
        EXPECT_EQ(result.options.sound, c.sound);
    }
}

TEST(ParseCommandLine, DefaultsFollowTheSaverConventions) {
    const ParseResult result = ParseCommandLine({"/s"});
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.options.delayMicroseconds, 16667);
    EXPECT_FALSE(result.options.haveSeed);
    EXPECT_EQ(result.options.frames, 600);
    EXPECT_EQ(result.options.every, 60);
    EXPECT_EQ(result.options.width, 1280);
    EXPECT_EQ(result.options.height, 720);
}

TEST(ParseCommandLine, RejectsMissingAndMalformedValues) {
    const std::vector<std::string> bad[] = {
        {"/s", "--delay"},          {"/s", "--delay", "-5"},      {"/s", "--delay", "12ms"},
        {"/s", "--seed", "x"},      {"/s", "--seed", "4294967296"}, {"--trace"},
        {"--trace", "t", "--frames", "0"}, {"--trace", "t", "--frames", "1e3"},
        {"--record", "d", "--size", "640"}, {"--record", "d", "--size", "0x480"},
        {"--record", "d", "--every", "0"}, {"--window-id", "zz"}, {"--window-id", "0"},
        {"/s", "--bogus"},          {"/s", "extra"},              {"--trace", ""},
        {"/s", "--episode"},        {"/s", "--episode", "Gunner"}, {"--window", "--episode", "duel"},
        {"--trace", "t", "--episode", ""},
        {"--root", "--sound", "off"}, {"--root", "--nosound"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(Joined(args));
        const ParseResult result = ParseCommandLine(args);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.empty());
        EXPECT_EQ(result.error.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace shell
