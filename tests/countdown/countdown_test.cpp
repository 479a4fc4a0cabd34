#include "countdown/countdown.h"

#include <gtest/gtest.h>

#include <string>

namespace countdown {
namespace {

LocalTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int hundredths = 0) {
    LocalTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    t.hundredths = hundredths;
    return t;
}

ReleaseMoment Release(int year, int month, int day) {
    return MakeReleaseMoment(year, month - 1, day - 1);
}

std::string Line(const ReleaseMoment& release, const LocalTime& now) {
    char line[kLineCapacity];
    FormatCountdownLine(ComputeRemaining(release, now), line);
    return line;
}

struct LineCase {
    const char* what;
    ReleaseMoment release;
    LocalTime now;
    const char* line;
};

TEST(CountdownLineTest, ShowsTheCountOrThePassedReleaseText) {
    const LineCase cases[] = {
        // Days within the year, months apart.
        {"months behind: 365 - (184 + 1 - 19), the real 200 include 29 February",
         Release(2000, 5, 19), At(1999, 11, 1),
         "0 Years, 199 Days, 0 Hours, 0 Minutes, 0 Seconds"},
        {"same year, borrows down from midnight", Release(2000, 5, 19),
         At(2000, 4, 19, 12, 30, 15), "0 Years, 29 Days, 11 Hours, 29 Minutes, 45 Seconds"},
        {"plural words also for the value 1", Release(2001, 5, 19), At(2000, 4, 1),
         "1 Years, 48 Days, 0 Hours, 0 Minutes, 0 Seconds"},
        {"hundredths are cut, never shown", Release(2000, 5, 19), At(2000, 5, 18, 0, 0, 0, 1),
         "0 Years, 0 Days, 23 Hours, 59 Minutes, 59 Seconds"},
        // Around the release moment.
        {"exactly at the release", Release(2000, 5, 19), At(2000, 5, 19),
         "0 Years, 0 Days, 0 Hours, 0 Minutes, 0 Seconds"},
        {"one hundredth after the release", Release(2000, 5, 19), At(2000, 5, 19, 0, 0, 0, 1),
         kPassedReleaseText},
        {"the evening before at 23:59:59.50", Release(2000, 5, 19),
         At(2000, 5, 18, 23, 59, 59, 50), "0 Years, 0 Days, 0 Hours, 0 Minutes, 0 Seconds"},
        {"later on the release day", Release(2000, 5, 19), At(2000, 5, 19, 15), kPassedReleaseText},
        {"release in an earlier year", Release(1999, 12, 31), At(2000, 1, 1), kPassedReleaseText},
        {"release earlier in this month", Release(2000, 5, 1), At(2000, 5, 19), kPassedReleaseText},
        {"release in an earlier month", Release(2000, 3, 30), At(2000, 5, 1), kPassedReleaseText},
        // The day count borrow: release in this month of a later year.
        {"release day earlier in this month, next year", Release(2001, 5, 10),
         At(2000, 5, 15, 12), "0 Years, 359 Days, 12 Hours, 0 Minutes, 0 Seconds"},
        {"release day today, next year, after midnight", Release(2001, 5, 19),
         At(2000, 5, 19, 0, 0, 0, 1), "0 Years, 364 Days, 23 Hours, 59 Minutes, 59 Seconds"},
        {"release day today, in two years", Release(2002, 5, 19), At(2000, 5, 19, 6),
         "1 Years, 364 Days, 18 Hours, 0 Minutes, 0 Seconds"},
        // The days the 365-day table has no place for.
        {"29 February, release tomorrow", Release(2000, 3, 1), At(2000, 2, 29, 10),
         "0 Years, 0 Days, 14 Hours, 0 Minutes, 0 Seconds"},
        {"29 February, release a year after tomorrow", Release(2001, 3, 1), At(2000, 2, 29, 10),
         "1 Years, 0 Days, 14 Hours, 0 Minutes, 0 Seconds"},
        {"29 February, release the day after tomorrow", Release(2000, 3, 2),
         At(2000, 2, 29, 10), "0 Years, 0 Days, 14 Hours, 0 Minutes, 0 Seconds"},
        {"release day 0 (no selection) of next month", MakeReleaseMoment(2000, 4, -1),
         At(2000, 4, 30, 10), "0 Years, 0 Days, 14 Hours, 0 Minutes, 0 Seconds"},
        {"release day 0 of January, now 31 December", MakeReleaseMoment(2001, 0, -1),
         At(2000, 12, 31, 10), "0 Years, 0 Days, 14 Hours, 0 Minutes, 0 Seconds"},
        {"release month 0 (no selection)", MakeReleaseMoment(2001, -1, 0), At(2000, 1, 1),
         "0 Years, 365 Days, 0 Hours, 0 Minutes, 0 Seconds"},
        // Month numbers beyond the table count no days (never read past it).
        {"release month 21 from a corrupt index", MakeReleaseMoment(2001, 20, 0),
         At(2000, 12, 1), "1 Years, 31 Days, 0 Hours, 0 Minutes, 0 Seconds"},
        {"release month -56 from an index wrapped to 8 bits", MakeReleaseMoment(2001, 199, 0),
         At(2000, 12, 1), "0 Years, 31 Days, 0 Hours, 0 Minutes, 0 Seconds"},
        // The day is not checked against the month.
        {"31 February goes into the sum unchanged", Release(2000, 2, 31), At(2000, 1, 31),
         "0 Years, 31 Days, 0 Hours, 0 Minutes, 0 Seconds"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Line(c.release, c.now), c.line);
    }
}

// However the borrows fall, a count that is shown never has a negative field
// nor one beyond its unit, over every hour of two years (one of them leap).
TEST(CountdownLineTest, ShownFieldsStayWithinTheirUnits) {
    const ReleaseMoment releases[] = {Release(2001, 3, 1), Release(2001, 1, 1),
                                      Release(2001, 12, 31), Release(2002, 2, 28),
                                      MakeReleaseMoment(2001, 4, -1)};
    for (const ReleaseMoment& release : releases) {
        for (int year = 2000; year <= 2001; ++year) {
            for (int month = 1; month <= 12; ++month) {
                const int monthDays = month == 2 ? (year == 2000 ? 29 : 28) : MonthDays[month];
                for (int day = 1; day <= monthDays; ++day) {
                    for (int hour = 0; hour < 24; hour += 5) {
                        const LocalTime now = At(year, month, day, hour, 7, 3, 40);
                        const RemainingTime r = ComputeRemaining(release, now);
                        if (r.years < 0) {
                            continue;
                        }
                        SCOPED_TRACE(testing::Message()
                                     << "release " << release.year << "-" << int(release.month)
                                     << "-" << int(release.day) << ", now " << year << "-"
                                     << month << "-" << day << " " << hour << "h");
                        ASSERT_GE(r.days, 0);
                        ASSERT_LT(r.days, 366);
                        ASSERT_GE(r.hours, 0);
                        ASSERT_LT(r.hours, 24);
                        ASSERT_GE(r.minutes, 0);
                        ASSERT_LT(r.minutes, 60);
                        ASSERT_GE(r.seconds, 0);
                        ASSERT_LT(r.seconds, 60);
                    }
                }
            }
        }
    }
}

// Counted in 365-day years, the count goes down by exactly one day per day,
// from noon of the release day a year before (364 days, 12 hours) to noon of
// its eve, across a turn of the year.
TEST(CountdownLineTest, CountsDownOneDayPerDay) {
    const ReleaseMoment release = Release(2003, 6, 10);
    int expectedDays = 364;
    for (int index = 0; index < 13; ++index) {
        const int month = (5 + index) % 12 + 1;  // June 2002 to June 2003
        const int year = index < 7 ? 2002 : 2003;
        for (int day = 1; day <= MonthDays[month]; ++day) {
            const bool beforeFirst = index == 0 && day < 10;
            const bool afterLast = index == 12 && day >= 10;
            if (beforeFirst || afterLast) {
                continue;
            }
            SCOPED_TRACE(testing::Message() << year << "-" << month << "-" << day);
            const RemainingTime r = ComputeRemaining(release, At(year, month, day, 12));
            ASSERT_EQ(r.years * 365 + r.days, expectedDays);
            ASSERT_EQ(r.hours, 12);
            --expectedDays;
        }
    }
    EXPECT_EQ(expectedDays, -1);
}

// The tick comes once per change of the seconds left, whatever the scene.
// The seconds value left changes one hundredth after each whole second, so
// readings from .10 to .85 of five seconds see five ticks; they go on after
// the release, when the line shows the passed text.
TEST(SecondTickTest, TicksOncePerChangeOfTheSecondsLeft) {
    const struct {
        const char* what;
        ReleaseMoment release;
        int year;
    } kCases[] = {
        {"before the release", Release(2030, 1, 1), 2000},
        {"after the release", Release(1999, 1, 1), 2000},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        CountdownState state;
        EXPECT_STREQ(state.line, kInitialText);
        int ticks = 0;
        for (int second = 0; second < 5; ++second) {
            for (int hundredths = 10; hundredths < 100; hundredths += 25) {
                ticks += UpdateCountdown(c.release, At(c.year, 1, 1, 0, 0, second, hundredths), state) ? 1 : 0;
            }
        }
        EXPECT_EQ(ticks, 5);
    }
    CountdownState state;
    EXPECT_TRUE(UpdateCountdown(Release(1999, 1, 1), At(2000, 1, 1, 0, 0, 0, 10), state));
    EXPECT_STREQ(state.line, kPassedReleaseText);
}

}  // namespace
}  // namespace countdown
