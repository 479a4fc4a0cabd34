/*
 * Tests two pure decisions for a copy of the saver that runs in a window supplied by a host: which
 * seed its scene starts from, and whether it plays sound. Both functions take all they need as
 * arguments, so neither test opens a window.
 */
#include "shell/hosted_copies.h"

#include <gtest/gtest.h>

#include <set>

namespace shell {
namespace {

// Copies started in the same second in different host windows get scenes of
// their own; a given --seed fixes the scene wherever it runs.
TEST(HostedCopiesTest, EachHostWindowGetsASeedOfItsOwnUnlessOneIsGiven) {
    Options options;
    const std::uint32_t second = 1766300000u;
    EXPECT_EQ(SceneSeed(options, second, 0), second) << "a window of our own: the clock's seconds";
    std::set<std::uint32_t> seeds;
    // XScreenSaver's windows of one run: ids close together.
    for (unsigned long window : {0x1200003ul, 0x1200004ul, 0x1200005ul, 0x1400003ul}) seeds.insert(SceneSeed(options, second, window));
    // A set drops duplicates, so a size of 4 means that no two ids gave the same seed, not even
    // ids that differ by 1.
    EXPECT_EQ(seeds.size(), 4u);
    EXPECT_EQ(SceneSeed(options, second, 0x1200003ul), SceneSeed(options, second, 0x1200003ul));
    EXPECT_NE(SceneSeed(options, second, 0x1200003ul), SceneSeed(options, second + 1, 0x1200003ul));
    // From here the given seed must win over both the window id and the clock.
    options.haveSeed = true;
    options.seed = 7;
    EXPECT_EQ(SceneSeed(options, second, 0x1200003ul), 7u);
    EXPECT_EQ(SceneSeed(options, second + 5, 0), 7u);
}

TEST(HostedCopiesTest, OnlyTheFirstMonitorsCopyPlaysSound) {
    // The second monitor starts at x 1280, where the first ends; together they span 2304 x 768.
    const std::vector<platform::ScreenRect> two = {{0, 0, 1280, 720}, {1280, 0, 1024, 768}};
    const struct {
        const char* what;
        platform::ScreenRect host;
        std::vector<platform::ScreenRect> monitors;
        bool plays;
    } kCases[] = {
        {"the first monitor's window", {0, 0, 1280, 720}, two, true},
        {"the second monitor's window", {1280, 0, 1024, 768}, two, false},
        {"a preview window on the second monitor", {1400, 100, 565, 317}, two, true},
        {"the whole screen (the root)", {0, 0, 2304, 768}, two, true},
        {"one monitor", {0, 0, 1280, 720}, {{0, 0, 1280, 720}}, true},
        {"two monitors mirrored", {0, 0, 1280, 720}, {{0, 0, 1280, 720}, {0, 0, 1280, 720}}, true},
        {"no monitors known", {0, 0, 0, 0}, {}, true},
    };
    // A copy is silent when its window is exactly a monitor other than the first. A preview, the
    // root or an empty rectangle matches none and plays, and with mirrored monitors the match with
    // the first one counts.
    for (const auto& c : kCases) {
        EXPECT_EQ(HostedCopyPlaysSound(c.host, c.monitors), c.plays) << c.what;
    }
}

}  // namespace
}  // namespace shell
