#pragma once

namespace platform {

// The local date and time of the system clock, down to hundredths of a second
// (milliseconds / 10, rounded down).
struct LocalDateTime {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredths = 0;
};

LocalDateTime LocalNow();

// Seconds since the epoch, for seeding the scene's random numbers.
unsigned long SecondsNow();

}  // namespace platform
