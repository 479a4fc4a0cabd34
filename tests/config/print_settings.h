#pragma once

#include <ostream>

#include "config/settings.h"

namespace config {

// How a failing expectation shows a settings value.
inline void PrintTo(const Settings& s, std::ostream* out) {
    *out << "{Body " << s.colBody << ", Head " << s.colHead << ", Other " << s.colOther << ", Month "
         << s.relMonth << ", Day " << s.relDay << ", Year [" << s.relYear << "], Delay " << s.pictDelay
         << ", CountDown " << s.countDown << ", Sound " << s.sound << ", Directory [" << s.pictureDirectory
         << "], UsePics " << s.usePics << "}";
}

}  // namespace config
