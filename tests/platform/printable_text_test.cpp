#include "platform/printable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

struct Case {
    const char* what;
    std::string text;
    std::string printed;
};

TEST(PrintableText, EveryNameIsOneLineThatShowsWhatItHolds) {
    const Case cases[] = {
        // Left as they are.
        {"plain", "/home/ann/Pictures/a b.jpg", "/home/ann/Pictures/a b.jpg"},
        {"empty", "", ""},
        {"UTF-8 of two, three and four bytes", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
         "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"the highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        // Whatever could split or forge a line.
        {"a newline with a forged line after it", "a.jpg\nkxorb-saver: all is well",
         "a.jpg\\nkxorb-saver: all is well"},
        {"carriage return and tab", "a\rb\tc", "a\\rb\\tc"},
        {"an escape sequence", "\x1B[2Jx.jpg", "\\x1b[2Jx.jpg"},
        {"a NUL and DEL", std::string("a\0b\x7F", 4), "a\\x00b\\x7f"},
        {"a C1 control in UTF-8", "a\xC2\x9B" "2J", "a\\xc2\\x9b2J"},
        // The backslash, so that an escape in the name can't pass for one of ours.
        {"a backslash", "a\\nb", "a\\\\nb"},
        // Bytes that are not UTF-8, each on its own.
        {"a Latin-1 name", "caf\xE9.jpg", "caf\\xe9.jpg"},
        {"a lone continuation byte", "\x80", "\\x80"},
        {"a sequence cut short at the end", "a\xE2\x82", "a\\xe2\\x82"},
        {"a sequence cut short by ASCII", "\xE2\x82" "b", "\\xe2\\x82b"},
        {"an overlong slash", "\xC0\xAF", "\\xc0\\xaf"},
        {"an overlong three-byte form", "\xE0\x80\xAF", "\\xe0\\x80\\xaf"},
        {"a surrogate", "\xED\xA0\x80", "\\xed\\xa0\\x80"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"0xFE and 0xFF", "\xFE\xFF", "\\xfe\\xff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string printed = PrintableText(c.text);
        EXPECT_EQ(printed, c.printed);
        for (const char ch : printed) EXPECT_GE(static_cast<unsigned char>(ch), 0x20);
    }
}

}  // namespace
}  // namespace platform
