#pragma once

#include <string>

namespace platform {

// The strict text-to-integer conversion: optional leading blanks, an optional
// sign, then decimal digits, or hexadecimal after "$" or "0x", and nothing
// else, within the signed 32-bit range. Anything else throws
// platform::Exception with "'TEXT' is not a valid integer value".
int StrToInt(const std::string& text);

}  // namespace platform
