#pragma once

#include <stdexcept>
#include <string>

namespace config {

// A text that the strict conversion refuses; what() is the message the
// standard error box shows: "'TEXT' is not a valid integer value".
class NotAnInteger : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The strict text-to-integer conversion: optional leading blanks, an optional
// sign, then decimal digits, or hexadecimal after "$" or "0x", and nothing
// else, within the signed 32-bit range. Anything else throws NotAnInteger.
int StrToInt(const std::string& text);

}  // namespace config
