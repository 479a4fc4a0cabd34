#include "platform/open_link.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

bool OpenLink(const std::string& address) {
    // Fork once so that xdg-open is a grandchild: the middle process exits at
    // once and is reaped here, and the opener is never left as a zombie.
    const pid_t middle = fork();
    if (middle < 0) return false;
    if (middle == 0) {
        setsid();
        pid_t opener = 0;
        const char* argv[] = {"xdg-open", address.c_str(), nullptr};
        const int rc = posix_spawnp(&opener, "xdg-open", nullptr, nullptr,
                                    const_cast<char* const*>(argv), environ);
        _exit(rc == 0 ? 0 : 127);
    }
    int status = 0;
    while (waitpid(middle, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform
