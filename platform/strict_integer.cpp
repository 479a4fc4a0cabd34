#include "platform/strict_integer.h"

#include "config/ini_file.h"
#include "platform/application.h"

namespace platform {

// The same text the settings file's readers take as an integer, but strict:
// what does not convert is an error, not a default.
int StrToInt(const std::string& text) {
    if (const std::optional<int> value = config::ParseProfileInteger(text)) return *value;
    throw Exception("'" + text + "' is not a valid integer value");
}

}  // namespace platform
