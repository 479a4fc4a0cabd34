#pragma once

#include <cstddef>

#include "countdown/local_time.h"
#include "countdown/release_moment.h"

namespace countdown {

// Month lengths by month number; entry 0 is 0 so that a month of 0 stays
// inside the table. February has 28 days and a year 365: leap years are
// deliberately not counted.
constexpr int MonthDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Time left until the release, in 365-day years. years < 0 means the release
// has passed.
struct RemainingTime {
    int years = 0;
    int days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};

RemainingTime ComputeRemaining(const ReleaseMoment& release, const LocalTime& now);

constexpr const char* kPassedReleaseText = "THE WAIT IS OVER!! Or has it just begun?";
constexpr const char* kInitialText = "Countdown Initializing...";

// Large enough for five 32-bit values in the count format.
constexpr std::size_t kLineCapacity = 128;

// Writes the countdown line (the count, or the passed-release text) into line.
void FormatCountdownLine(const RemainingTime& remaining, char (&line)[kLineCapacity]);

// What the countdown keeps between calls.
struct CountdownState {
    int previousSeconds = 999;  // so that the first call counts as a change
    char line[kLineCapacity] = "Countdown Initializing...";
    // What the line was last made from: the text is only rewritten when the
    // time left has changed, once a second.
    bool lineMade = false;
    RemainingTime lineFrom;
};

// The per-frame call: computes the line and stores it, whether or not the
// line is shown. true when the seconds of the time left changed since the
// last call (the first call counts as a change): the scene's one-second tick.
bool UpdateCountdown(const ReleaseMoment& release, const LocalTime& now, CountdownState& state);

}  // namespace countdown
