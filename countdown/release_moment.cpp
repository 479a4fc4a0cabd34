/*
 * Shifts zero-based list indexes to one-based calendar numbers, so index 4 is month 5; the time
 * fields keep their midnight defaults.
 */
#include "countdown/release_moment.h"

namespace countdown {

ReleaseMoment MakeReleaseMoment(std::int32_t year, int monthIndex, int dayIndex) {
    ReleaseMoment release;
    release.year = year;
    release.month = static_cast<std::int8_t>(monthIndex + 1);
    release.day = static_cast<std::int8_t>(dayIndex + 1);
    return release;
}

}  // namespace countdown
