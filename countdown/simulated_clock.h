#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "countdown/local_time.h"

namespace countdown {

// Real (Gregorian) calendar helpers for the simulated clock.
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// "YYYY-MM-DD HH:MM:SS.hh" (the ".hh" may be left out) into a local time;
// nothing when the text is malformed or names no real date and time.
std::optional<LocalTime> ParseClock(std::string_view text);

// A clock for runs without a window: it starts at a given local time and
// moves on only when told, by whole microseconds, through the real calendar.
class SimulatedClock {
public:
    explicit SimulatedClock(const LocalTime& start);

    // micros >= 0.
    void Advance(std::int64_t micros);
    LocalTime Now() const;

private:
    int year_;
    int month_;
    int day_;
    std::int64_t microsOfDay_;
};

}  // namespace countdown
