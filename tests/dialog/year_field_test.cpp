#include "dialog/year_field.h"

#include <gtest/gtest.h>

namespace dialog {
namespace {

constexpr const char* kRefused = "(refused)";

TEST(YearField, TypingAndPastingTakeOnlyDigitsWithinFourPlaces) {
    struct Case {
        const char* text;
        int position;
        int mark;  // the other end of the selection; == position for none
        const char* inserted;
        const char* result;
    };
    const Case cases[] = {
        // Over the selected year, as Tab leaves it: a digit replaces it, a
        // letter or any other character is refused and the year stays.
        {"1999", 4, 0, "2", "2"},
        {"1999", 0, 4, "2", "2"},
        {"1999", 4, 0, "a", kRefused},
        {"1999", 4, 0, " ", kRefused},
        {"1999", 4, 0, "-", kRefused},
        {"1999", 4, 0, "\xC3\xA9", kRefused},  // a letter of two UTF-8 bytes
        {"1999", 4, 0, "\xD9\xA3", kRefused},  // an Arabic-Indic three is not a decimal digit here
        // The cursor alone: inserted where it stands, four places at most.
        {"", 0, 0, "2", "2"},
        {"20", 2, 2, "3", "203"},
        {"203", 0, 0, "1", "1203"},
        {"1999", 4, 4, "7", kRefused},
        {"1999", 2, 2, "7", kRefused},
        {"203", 3, 3, "x", kRefused},
        // A paste is judged whole: one non-digit or a fifth place refuses all of it.
        {"", 0, 0, "2031", "2031"},
        {"1999", 0, 4, "2031", "2031"},
        {"1999", 1, 3, "00", "1009"},
        {"", 0, 0, "20245", kRefused},
        {"", 0, 0, "20 4", kRefused},
        {"1999", 0, 4, "2031\n", kRefused},
        // A stored year that is no number can be typed over with digits.
        {"19a9", 0, 4, "1", "1"},
        // Ends outside the text are taken at its ends.
        {"1999", 9, -3, "5", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("[") + c.text + "] " + std::to_string(c.position) + "-" +
                     std::to_string(c.mark) + " + [" + c.inserted + "]");
        const std::optional<std::string> result = YearAfterInsert(c.text, c.position, c.mark, c.inserted);
        EXPECT_EQ(result ? *result : std::string(kRefused), c.result);
    }
}

TEST(YearField, AnEmptyOrHalfTypedYearCantBeSaved) {
    struct Case {
        const char* text;
        bool edited;
        bool unfinished;
    };
    const Case cases[] = {
        {"", false, true},  // a file's empty year as much as one deleted
        {"", true, true},
        {"2", true, true},
        {"203", true, true},
        {"2031", true, false},
        {"1999", false, false},
        {"12", false, false},  // a short year from the file, untouched: the saver's to judge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("[") + c.text + "]" + (c.edited ? " edited" : ""));
        EXPECT_EQ(YearUnfinished(c.text, c.edited), c.unfinished);
    }
}

}  // namespace
}  // namespace dialog
