// The settings file's reader and writer over arbitrary text: a value set is
// the value read back, setting another key leaves it alone, and numbers
// parse without overflow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The first byte picks the names; the rest is the file.
    static const char* const kSections[] = {"Misc", "Colours", "Release Date", "misc"};
    static const char* const kKeys[] = {"Delay", "Picture Directory", "Body", "UsePics"};
    const unsigned pick = size > 0 ? data[0] : 0;
    const std::string_view file = size > 0 ? text.substr(1) : text;
    const char* section = kSections[pick & 3];
    const char* key = kKeys[(pick >> 2) & 3];

    (void)config::ParseProfileInteger(file.substr(0, 40));
    (void)config::FindProfileValue(file, section, key);

    const std::string value = "v" + std::to_string(pick);
    const std::string written = config::SetProfileValue(file, section, key, value);
    const auto back = config::FindProfileValue(written, section, key);
    if (!back || *back != value) std::abort();
    // Another key set afterwards leaves this one as it is.
    const char* other = kKeys[((pick >> 2) + 1) & 3];
    const std::string both = config::SetProfileValue(written, section, other, "w");
    if (config::FindProfileValue(both, section, key) != value) std::abort();
    if (config::FindProfileValue(both, section, other) != std::string("w")) std::abort();
    // Writing the same value again changes nothing.
    if (config::SetProfileValue(written, section, key, value) != written) std::abort();
    return 0;
}
