#pragma once

namespace countdown {

// A local date and time of day as the countdown reads it: calendar fields and
// hundredths of a second (milliseconds / 10, rounded down).
struct LocalTime {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredths = 0;
};

}  // namespace countdown
