#pragma once

#include <cstdint>

namespace countdown {

// The release date at 00:00:00.00 local time, built once when the saver
// starts. The day is not checked against the month: 31 February goes into the
// arithmetic as it is.
struct ReleaseMoment {
    std::int32_t year = 0;
    std::int8_t month = 0;  // 1..12, 0 when the month list has no selection
    std::int8_t day = 0;    // 1..31, 0 when the day list has no selection
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    std::uint8_t second = 0;
    std::uint8_t hundredths = 0;
};

// From the year's number and the selected item indexes of the month and day
// lists (-1 for no selection, giving 0).
ReleaseMoment MakeReleaseMoment(std::int32_t year, int monthIndex, int dayIndex);

}  // namespace countdown
