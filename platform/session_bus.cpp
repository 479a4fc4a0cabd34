#include "platform/session_bus.h"

#include <cstdlib>
#include <string>

#include <sys/stat.h>

namespace platform {

void NoSessionBusToBeStarted() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return;
    // The per-user bus that libdbus looks for before it starts one.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        struct stat status {};
        if (stat((std::string(runtime) + "/bus").c_str(), &status) == 0 && S_ISSOCK(status.st_mode)) return;
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace platform
