/*
 * Finds the user's home, configuration and pictures folders from the environment, the password
 * database and user-dirs.dirs. An environment value counts only when it starts with a slash.
 * UserPicturesDir gets the home and configuration folders from the other two functions, reads the
 * file whole and hands its text to PicturesDirIn, which opens no file itself.
 */
#include "platform/user_dirs.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <pwd.h>
#include <unistd.h>

namespace platform {

std::string UserHomeDir() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') return pw->pw_dir;
    return {};
}

std::optional<std::string> PicturesDirIn(std::string_view text, const std::string& home) {
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        // The first line that starts with the key decides: if its value is malformed the result is
        // none, and later lines are not tried.
        if (line.substr(0, kKey.size()) != kKey) continue;
        line.remove_prefix(kKey.size());
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
        // The size check keeps a lone quote from counting as both the opening and the closing one.
        if (line.size() < 2 || line.front() != '"' || line.back() != '"') return std::nullopt;
        line = line.substr(1, line.size() - 2);
        std::string path;
        // With home "/home/u", "$HOME/Pics" becomes "/home/u/Pics". "$HOMEwork" names another
        // variable and is refused below.
        if (line.substr(0, 5) == "$HOME" && (line.size() == 5 || line[5] == '/')) {
            if (home.empty()) return std::nullopt;
            path = home + std::string(line.substr(5));
        } else if (!line.empty() && line.front() == '/') {
            path = std::string(line);
        } else {
            return std::nullopt;
        }
        // A backslash keeps the character after it, as the file's quoting has it.
        std::string unquoted;
        for (std::size_t i = 0; i < path.size(); ++i) {
            if (path[i] == '\\' && i + 1 < path.size()) ++i;
            unquoted += path[i];
        }
        while (unquoted.size() > 1 && unquoted.back() == '/') unquoted.pop_back();
        // Trailing slashes are gone by now, so "$HOME/" equals a home of "/home/u" just as "$HOME"
        // does.
        if (unquoted == home) return std::nullopt;
        return unquoted;
    }
    return std::nullopt;
}

std::string UserPicturesDir() {
    // A session that has read user-dirs.dirs into its environment.
    if (const char* set = std::getenv("XDG_PICTURES_DIR"); set && set[0] == '/') return set;
    const std::string home = UserHomeDir();
    if (home.empty()) return {};
    const std::string config = UserConfigDir();
    if (!config.empty()) {
        // A missing file needs no check: the text stays empty, PicturesDirIn finds nothing, and
        // the default below is used.
        std::ifstream in(config + "/user-dirs.dirs");
        std::ostringstream text;
        text << in.rdbuf();
        if (const std::optional<std::string> dir = PicturesDirIn(text.str(), home)) return *dir;
    }
    return home + "/Pictures";
}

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
