#pragma once

#include "countdown/local_time.h"

namespace platform {

// The local date and time of the system clock, down to hundredths of a second
// (milliseconds / 10, rounded down).
countdown::LocalTime LocalNow();

// Seconds since the epoch, for seeding the scene's random numbers.
unsigned long SecondsNow();

}  // namespace platform
