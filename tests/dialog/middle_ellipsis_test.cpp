#include "dialog/middle_ellipsis.h"

#include <gtest/gtest.h>

namespace dialog {
namespace {

// Every character is 10 wide, the ellipsis too: a UTF-8 sequence counts once.
double Width(const std::string& text) {
    double width = 0;
    for (unsigned char c : text) width += (c & 0xC0) != 0x80 ? 10 : 0;
    return width;
}

TEST(MiddleEllipsis, KeepsWhatFitsAndCutsTheMiddleOfTheRest) {
    const struct {
        std::string text;
        double maxWidth;
        std::string shown;
    } kCases[] = {
        // Fits as it stands, exactly or with room.
        {"/home/ann", 90, "/home/ann"},
        {"/home/ann", 200, "/home/ann"},
        {"", 0, ""},
        // Too long: start and end around the ellipsis, the start one longer.
        {"/home/ann/Pictures", 90, "/hom…ures"},
        {"/home/ann/Pictures", 80, "/hom…res"},
        {"/home/ann/Pictures", 170, "/home/an…Pictures"},
        {"/home/ann/Pictures", 30, "/…s"},
        // Too narrow for anything but the ellipsis.
        {"/home", 10, "…"},
        {"/home", 0, "…"},
        // Never between the bytes of one character.
        {"/h\xC3\xA9l\xC3\xA8ne/\xC3\xA9t\xC3\xA9", 60, "/h\xC3\xA9…t\xC3\xA9"},
    };
    for (const auto& k : kCases) {
        SCOPED_TRACE(k.text + " in " + std::to_string(k.maxWidth));
        const std::string shown = ShortenInTheMiddle(k.text, k.maxWidth, Width);
        EXPECT_EQ(shown, k.shown);
        if (k.maxWidth >= 10) {
            EXPECT_LE(Width(shown), k.maxWidth);
        }
    }
}

}  // namespace
}  // namespace dialog
