#include "countdown/countdown.h"

#include <cstdio>
#include <cstring>

namespace countdown {

namespace {

// Sum of MonthDays[k] for k from first to last - 1. A month number outside
// the table (from a settings value no month list could hold) counts 0 days
// instead of reading past the table.
int DaysOfMonths(int first, int last) {
    int sum = 0;
    for (int k = first; k < last; ++k) {
        if (k >= 0 && k <= 12) {
            sum += MonthDays[k];
        }
    }
    return sum;
}

}  // namespace

RemainingTime ComputeRemaining(const ReleaseMoment& release, const LocalTime& now) {
    int years = release.year - now.year;
    int months = release.month - now.month;

    int days;
    if (months > 0) {
        days = DaysOfMonths(now.month, release.month) + release.day - now.day;
    } else if (months < 0) {
        days = 365 - (DaysOfMonths(release.month, now.month) + now.day - release.day);
    } else {
        days = release.day - now.day;
    }

    int hours = release.hour - now.hour;
    int minutes = release.minute - now.minute;
    int seconds = release.second - now.second;
    if (release.hundredths - now.hundredths < 0) {
        seconds -= 1;
    }
    if (seconds < 0) {
        minutes -= 1;
        seconds += 60;
    }
    if (minutes < 0) {
        hours -= 1;
        minutes += 60;
    }
    if (hours < 0) {
        days -= 1;
        hours += 24;
    }

    if (days < 0) {
        // With the months level, the release day is today or earlier in this
        // month: the count has run into next year's release day (or past a
        // release today), so one 365-day year turns into days; taking the
        // month off makes the year count drop below.
        // With the months apart, the day count is short only by a day that
        // the 365-day table has no place for (today is 29 February, or the
        // release day is 0): it stands at the release day itself.
        const bool monthsLevel = months == 0;
        months -= 1;
        days = monthsLevel ? days + 365 : 0;
    }
    if (months < 0) {
        years -= 1;
    }

    RemainingTime remaining;
    remaining.years = years;
    remaining.days = days;
    remaining.hours = hours;
    remaining.minutes = minutes;
    remaining.seconds = seconds;
    return remaining;
}

void FormatCountdownLine(const RemainingTime& remaining, char (&line)[kLineCapacity]) {
    if (remaining.years < 0) {
        std::snprintf(line, kLineCapacity, "%s", kPassedReleaseText);
        return;
    }
    std::snprintf(line, kLineCapacity, "%d Years, %d Days, %d Hours, %d Minutes, %d Seconds",
                  remaining.years, remaining.days, remaining.hours, remaining.minutes,
                  remaining.seconds);
}

bool UpdateCountdown(const ReleaseMoment& release, const LocalTime& now, CountdownState& state) {
    const RemainingTime remaining = ComputeRemaining(release, now);
    const bool secondChanged = remaining.seconds != state.previousSeconds;
    state.previousSeconds = remaining.seconds;
    const RemainingTime& last = state.lineFrom;
    const bool same = state.lineMade && remaining.years == last.years &&
                      remaining.days == last.days && remaining.hours == last.hours &&
                      remaining.minutes == last.minutes && remaining.seconds == last.seconds;
    if (!same) {
        FormatCountdownLine(remaining, state.line);
        state.lineFrom = remaining;
        state.lineMade = true;
    }
    return secondChanged;
}

}  // namespace countdown
