/*
 * Checks StrToInt from both sides: one table pairs texts with the number each must give, the other
 * lists texts that must throw NotAnInteger with the text quoted in its message.
 */
#include "config/strict_integer.h"

#include <gtest/gtest.h>

namespace config {
namespace {

TEST(StrToInt, ConvertsWholeNumbers) {
    struct Case {
        std::string text;
        int value;
    };
    // The lowest int is written as a subtraction because 2147483648 alone doesn't fit an int.
    const Case cases[] = {
        {"1999", 1999}, {"0", 0},         {"-12", -12},  {"+7", 7},   {"  42", 42},
        {"$1F", 31},    {"0x1f", 31},     {"0X10", 16},  {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1}, {"0007", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("[" + c.text + "]");
        EXPECT_EQ(StrToInt(c.text), c.value);
    }
}

TEST(StrToInt, RejectsEverythingElseWithTheConversionMessage) {
    const std::string bad[] = {"", " ", "abc", "19 99", "1999 ", "12a", "$", "0x", "-",
                               "2147483648", "-2147483649", "99999999999999999999", "1.5", "0x1g"};
    for (const std::string& text : bad) {
        SCOPED_TRACE("[" + text + "]");
        try {
            StrToInt(text);
            // Reached only when nothing was thrown; another exception type passes the catch and
            // fails the test.
            ADD_FAILURE() << "no error";
        } catch (const NotAnInteger& error) {
            EXPECT_EQ(std::string(error.what()), "'" + text + "' is not a valid integer value");
        }
    }
}

}  // namespace
}  // namespace config
