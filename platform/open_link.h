#pragma once

#include <string>

namespace platform {

// Asks the desktop to open an address (a web page or a mailto: address) with
// xdg-open, started with an argument vector, never through a shell, and not
// waited for. Returns false when the opener could not be started; callers are
// free to ignore it.
bool OpenLink(const std::string& address);

}  // namespace platform
