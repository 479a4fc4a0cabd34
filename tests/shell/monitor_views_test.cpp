/*
 * Tests how a window is divided into one view per monitor it touches. Monitor rectangles count y
 * down from the top of the screen, views count it up from the window's lower edge, so the cases
 * pin down the flip as well as the clipping.
 */
#include "shell/monitor_views.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace shell {
namespace {

// A space follows each view, the last one too, so the expected strings end in a space.
std::string Describe(const std::vector<models::StageView>& views) {
    std::ostringstream out;
    for (const auto& v : views) out << v.width << "x" << v.height << "+" << v.left << "+" << v.bottom << " ";
    return out.str();
}

TEST(MonitorViews, EachMonitorsPartOfTheWindowInGlCoordinates) {
    struct Case {
        const char* rule;
        platform::ScreenRect window;
        std::vector<platform::ScreenRect> monitors;
        std::string views;  // WxH+left+bottom, in the monitors' order
    };
    const Case cases[] = {
        {"one monitor over the whole screen: the whole window",
         {0, 0, 1024, 768}, {{0, 0, 1024, 768}}, "1024x768+0+0 "},
        // 1280 x 720 beside 1024 x 768 on a 2304 x 768 screen: the shorter one
        // stands on the top edge, 48 rows above the window's bottom.
        {"side by side, of different heights",
         {0, 0, 2304, 768}, {{0, 0, 1280, 720}, {1280, 0, 1024, 768}}, "1280x720+0+48 1024x768+1280+0 "},
        {"stacked: the lower monitor is the first rows of GL",
         {0, 0, 1920, 2160}, {{0, 0, 1920, 1080}, {0, 1080, 1920, 1080}}, "1920x1080+0+1080 1920x1080+0+0 "},
        {"a window away from the origin counts from its own corner",
         {100, 50, 800, 600}, {{0, 0, 500, 400}, {500, 0, 1000, 1000}}, "400x350+0+250 400x600+400+0 "},
        {"a monitor the window doesn't reach is left out",
         {0, 0, 1280, 720}, {{0, 0, 1280, 720}, {1280, 0, 1024, 768}}, "1280x720+0+0 "},
        {"a mirrored monitor is drawn once",
         {0, 0, 1280, 720}, {{0, 0, 1280, 720}, {0, 0, 1280, 720}}, "1280x720+0+0 "},
        {"no monitor in reach: the whole window",
         {0, 0, 640, 480}, {{2000, 0, 100, 100}}, "640x480+0+0 "},
        {"no monitors at all: the whole window", {0, 0, 640, 480}, {}, "640x480+0+0 "},
    };
    // For the window at 100,50 the first monitor covers x 100 to 500 and y 50 to 400, which is
    // 400x350 at left 0 and bottom 600 - 350 = 250. The second covers x 500 to 900 and the full
    // height, so its left is 500 - 100 = 400.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(Describe(MonitorViews(c.window, c.monitors)), c.views);
    }
}

}  // namespace
}  // namespace shell
