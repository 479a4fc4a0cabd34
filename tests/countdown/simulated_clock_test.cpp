/*
 * Checks that ParseClock accepts only complete text naming a real calendar time, and that
 * SimulatedClock carries microsecond advances through hundredths, seconds, days, months and years.
 * Times are compared as text through one formatter, so a failure shows the whole value. The clock
 * tests dereference the result of ParseClock unchecked, so each start string there must be one
 * that parses.
 */
#include "countdown/simulated_clock.h"

#include <gtest/gtest.h>

#include <string>

namespace countdown {
namespace {

std::string Text(const LocalTime& t) {
    // A four-digit year gives 22 characters and the terminator, which fits with room to spare.
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second, t.hundredths);
    return text;
}

TEST(ParseClockTest, ReadsValidTimes) {
    // The fraction may be left out: "12:30:15" reads back as "12:30:15.00".
    const struct {
        const char* text;
        const char* read;
    } cases[] = {
        {"2024-02-29 23:59:59.99", "2024-02-29 23:59:59.99"},
        {"2000-02-29 00:00:00.00", "2000-02-29 00:00:00.00"},
        {"1999-12-31 12:30:15", "1999-12-31 12:30:15.00"},
        {"0001-01-01 00:00:00.05", "0001-01-01 00:00:00.05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<LocalTime> t = ParseClock(c.text);
        // Ends the test before an empty optional could be dereferenced below.
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(Text(*t), c.read);
    }
}

TEST(ParseClockTest, RejectsMalformedOrImpossibleTimes) {
    // A fraction, when given, needs exactly two digits: ".0" and ".000" both fail.
    const char* cases[] = {
        "",
        "2024-02-30 00:00:00.00",  // no such day
        "2023-02-29 00:00:00.00",  // not a leap year
        "1900-02-29 00:00:00.00",  // century, not a leap year
        "2024-13-01 00:00:00.00",
        "2024-00-01 00:00:00.00",
        "2024-01-00 00:00:00.00",
        "2024-01-01 24:00:00.00",
        "2024-01-01 00:60:00.00",
        "2024-01-01 00:00:60.00",
        "2024-01-01 00:00:00.0",
        "2024-01-01 00:00:00,00",
        "2024-01-01T00:00:00.00",
        "2024-1-01 00:00:00.00",
        "2024-01-01 00:00:0a.00",
        "2024-01-01 00:00:00.000",
        " 2024-01-01 00:00:00.00",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseClock(text).has_value());
    }
}

TEST(SimulatedClockTest, AdvancesThroughTheRealCalendar) {
    const struct {
        const char* start;
        // 366 days are 31,622,400,000,000 us, beyond 32 bits, hence the LL in that case.
        long long micros;
        const char* after;
    } cases[] = {
        {"2024-02-28 23:59:59.99", 10000, "2024-02-29 00:00:00.00"},
        {"2023-02-28 23:59:59.99", 10000, "2023-03-01 00:00:00.00"},
        {"2100-02-28 23:59:59.99", 10000, "2100-03-01 00:00:00.00"},
        {"2000-02-28 23:59:59.99", 10000, "2000-02-29 00:00:00.00"},
        {"1999-12-31 23:59:59.99", 10000, "2000-01-01 00:00:00.00"},
        {"2024-04-30 23:00:00.00", 3600000000LL, "2024-05-01 00:00:00.00"},
        {"2024-01-01 00:00:00.00", 9999, "2024-01-01 00:00:00.00"},
        {"2024-01-01 00:00:00.00", 16667, "2024-01-01 00:00:00.01"},
        {"2024-01-01 00:00:00.00", 366LL * 86400 * 1000000, "2025-01-01 00:00:00.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        SimulatedClock clock(*ParseClock(c.start));
        clock.Advance(c.micros);
        // Now() shows whole hundredths, rounded down: 9999 us still reads .00, and 16667 us reads
        // .01.
        EXPECT_EQ(Text(clock.Now()), c.after);
    }
}

// Frame periods add up exactly: 60 periods of 16667 us pass one second and
// 20 us, not an approximation of it.
TEST(SimulatedClockTest, AccumulatesFramePeriodsWithoutDrift) {
    SimulatedClock clock(*ParseClock("2024-06-01 12:00:00.00"));
    int secondChanges = 0;
    int lastSecond = clock.Now().second;
    for (int frame = 0; frame < 60 * 3600; ++frame) {
        // The part below a hundredth must survive each call. Cut to 10000 us a frame, the 216000
        // frames would reach only 12:36:00.
        clock.Advance(16667);
        // A frame is far shorter than a second, so no second can pass unseen between two
        // comparisons.
        if (clock.Now().second != lastSecond) {
            ++secondChanges;
            lastSecond = clock.Now().second;
        }
    }
    // 3600 * 60 * 16667 us = 3600.072 s.
    EXPECT_EQ(Text(clock.Now()), "2024-06-01 13:00:00.07");
    EXPECT_EQ(secondChanges, 3600);
}

}  // namespace
}  // namespace countdown
