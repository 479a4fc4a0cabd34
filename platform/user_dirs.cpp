/*
 * Works out the user's configuration directory from the environment, then from the password
 * database's home directory; a relative or empty path is passed over, and no directory is created.
 */
#include "platform/user_dirs.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace platform {

std::string UserConfigDir() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return config;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.config";
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
        return std::string(pw->pw_dir) + "/.config";
    return {};
}

}  // namespace platform
