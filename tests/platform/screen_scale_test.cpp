// The whole-step scale of a screen from its Xft.dpi or its size.
#include "platform/screen_scale.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(ScreenScale, ReadsXftDpiFromTheResourceText) {
    const struct {
        const char* resources;
        std::optional<double> dpi;
    } cases[] = {
        {"Xft.dpi:\t192\n", 192.0},
        {"Xcursor.size:\t24\nXft.dpi:\t144.5\nXft.antialias:\t1\n", 144.5},
        {"Xft.dpi:\t96", 96.0},                  // the last line, without its newline
        {"Xft.dpi: 192  \n", 192.0},              // spaces around the number
        {"Xft.dpi:\t\n", std::nullopt},          // no number
        {"Xft.dpi:\tlarge\n", std::nullopt},
        {"Xft.dpi:\t0\n", std::nullopt},
        {"Xft.dpi:\t-96\n", std::nullopt},
        {"Xft.dpi:\t192dpi\n", std::nullopt},    // not a number as it stands
        {"Xft.dpix:\t192\n", std::nullopt},      // another name
        {"Other.Xft.dpi:\t192\n", std::nullopt},  // not at the line's start
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resources);
        EXPECT_EQ(XftDpiIn(c.resources), c.dpi);
    }
}

TEST(ScreenScale, WholeStepsFrom96DotsPerInch) {
    const struct {
        double dpi;
        int scale;
    } cases[] = {
        {72, 1}, {96, 1}, {144, 1}, {190, 1}, {191.99, 2}, {192, 2}, {250, 2}, {288, 3}, {0, 1}, {-5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        EXPECT_EQ(WholeScaleForDpi(c.dpi), c.scale);
    }
    // A 3840-pixel screen 508 mm across is 192 dots per inch; 2560 pixels
    // in 339 whole millimetres are meant as 192 too.
    ASSERT_TRUE(DpiOfSize(3840, 508));
    EXPECT_EQ(WholeScaleForDpi(*DpiOfSize(3840, 508)), 2);
    EXPECT_EQ(WholeScaleForDpi(*DpiOfSize(2560, 339)), 2);
    EXPECT_EQ(WholeScaleForDpi(*DpiOfSize(1920, 508)), 1);
    EXPECT_FALSE(DpiOfSize(1920, 0));
}

}  // namespace
}  // namespace platform
