/*
 * Parses a date and time text, and runs a clock that moves only by the microseconds it is given.
 * The clock holds a calendar date and the microseconds into that day: Advance carries full days
 * into the date, and Now splits the remainder into fields. The constructor checks nothing, so its
 * start has to be a real date already, such as one from ParseClock.
 */
#include "countdown/simulated_clock.h"

namespace countdown {

namespace {

constexpr std::int64_t kMicrosPerSecond = 1000000;
constexpr std::int64_t kMicrosPerDay = 86400 * kMicrosPerSecond;

// Reads exactly count decimal digits at text[pos].
bool ReadDigits(std::string_view text, std::size_t pos, std::size_t count, int& value) {
    if (pos + count > text.size()) {
        return false;
    }
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<LocalTime> ParseClock(std::string_view text) {
    // Positions in "YYYY-MM-DD HH:MM:SS.hh".
    if (text.size() != 19 && text.size() != 22) {
        return std::nullopt;
    }
    if (text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    LocalTime t;
    if (!ReadDigits(text, 0, 4, t.year) || !ReadDigits(text, 5, 2, t.month) ||
        !ReadDigits(text, 8, 2, t.day) || !ReadDigits(text, 11, 2, t.hour) ||
        !ReadDigits(text, 14, 2, t.minute) || !ReadDigits(text, 17, 2, t.second)) {
        return std::nullopt;
    }
    if (text.size() == 22 && (text[19] != '.' || !ReadDigits(text, 20, 2, t.hundredths))) {
        return std::nullopt;
    }
    // No test for negatives is needed, since ReadDigits accepts no sign. A second of 60 is
    // refused.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59) {
        return std::nullopt;
    }
    return t;
}

SimulatedClock::SimulatedClock(const LocalTime& start)
    : year_(start.year),
      month_(start.month),
      day_(start.day),
      microsOfDay_(((start.hour * 60 + start.minute) * 60 + start.second) * kMicrosPerSecond +
                   start.hundredths * 10000) {}

void SimulatedClock::Advance(std::int64_t micros) {
    microsOfDay_ += micros;
    // Leaves microsOfDay_ below one day, which Now relies on for an hour under 24. From 23:59:59
    // on 31 December, 2,000,000 microseconds leave 1,000,000 and carry day, month and year to
    // 00:00:01 on 1 January.
    while (microsOfDay_ >= kMicrosPerDay) {
        microsOfDay_ -= kMicrosPerDay;
        if (++day_ > DaysInMonth(year_, month_)) {
            day_ = 1;
            if (++month_ > 12) {
                month_ = 1;
                ++year_;
            }
        }
    }
}

LocalTime SimulatedClock::Now() const {
    LocalTime t;
    t.year = year_;
    t.month = month_;
    t.day = day_;
    const std::int64_t seconds = microsOfDay_ / kMicrosPerSecond;
    t.hour = static_cast<int>(seconds / 3600);
    t.minute = static_cast<int>(seconds / 60 % 60);
    t.second = static_cast<int>(seconds % 60);
    // Rounds down: 1,239,999 microseconds into the day read as second 1, hundredth 23. The rest
    // stays in microsOfDay_, so small steps add up without loss.
    t.hundredths = static_cast<int>(microsOfDay_ % kMicrosPerSecond / 10000);
    return t;
}

}  // namespace countdown
