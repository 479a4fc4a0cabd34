#include "config/strict_integer.h"

#include "config/ini_file.h"

namespace config {

// The same text the settings file's readers take as an integer, but strict:
// what does not convert is an error, not a default.
int StrToInt(const std::string& text) {
    if (const std::optional<int> value = ParseProfileInteger(text)) return *value;
    throw NotAnInteger("'" + text + "' is not a valid integer value");
}

}  // namespace config
