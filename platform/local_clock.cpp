/*
 * Reads the system clock, as local calendar fields whose hundredths come from the same reading as
 * the seconds, or as plain epoch seconds.
 */
#include "platform/local_clock.h"

#include <ctime>
#include <sys/time.h>

namespace platform {

countdown::LocalTime LocalNow() {
    timeval tv {};
    gettimeofday(&tv, nullptr);
    std::tm parts {};
    const time_t seconds = tv.tv_sec;
    localtime_r(&seconds, &parts);
    countdown::LocalTime now;
    now.year = parts.tm_year + 1900;
    now.month = parts.tm_mon + 1;
    now.day = parts.tm_mday;
    now.hour = parts.tm_hour;
    now.minute = parts.tm_min;
    now.second = parts.tm_sec > 59 ? 59 : parts.tm_sec;  // a leap second reads as :59
    // Microseconds stay below 1000000, so 999999 gives 99, never 100.
    now.hundredths = static_cast<int>(tv.tv_usec / 10000);
    return now;
}

unsigned long SecondsNow() { return static_cast<unsigned long>(std::time(nullptr)); }

}  // namespace platform
