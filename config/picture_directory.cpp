/*
 * Turns directory text into one absolute spelling and collects the pictures found there.
 * NormalDirectory works on the text alone, asking WorkingDirectory for a base when the path is
 * relative, and doesn't check that the result exists. ListPictureFiles reads the disk, filtering
 * entries by name before file type, and throws DirectoryError if opening fails.
 */
#include "config/picture_directory.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace config {

namespace {

bool EndsWithJpg(std::string_view name) {
    constexpr std::string_view kExtension = ".jpg";
    // Refuses the bare name ".jpg" as well, and keeps the start passed to substr from wrapping
    // below zero.
    if (name.size() <= kExtension.size()) return false;
    const std::string_view tail = name.substr(name.size() - kExtension.size());
    for (std::size_t i = 0; i < kExtension.size(); ++i) {
        char c = tail[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kExtension[i]) return false;
    }
    return true;
}

// Directory names may hold any byte but '/' and NUL; the message stays one line.
std::string Printable(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return out;
}

}  // namespace

std::string WorkingDirectory() {
    std::string buffer(256, '\0');
    while (true) {
        if (getcwd(buffer.data(), buffer.size())) return buffer.c_str();
        // Only ERANGE, a buffer too small, is worth another try. Doubling from 256 ends after a
        // try with 2 MiB, since 1 MiB itself is not above the limit.
        if (errno != ERANGE || buffer.size() > (1u << 20)) return "/";
        buffer.resize(buffer.size() * 2);
    }
}

std::string NormalDirectory(std::string_view path) {
    if (path.empty()) return {};
    // The parts below are views into this string, so it must outlive them.
    std::string full = path.front() == '/' ? std::string(path) : WorkingDirectory() + "/" + std::string(path);
    std::vector<std::string_view> parts;
    std::string_view rest = full;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // "/a/./b/../c/" becomes "/a/c", and ".." at the root is dropped. After a symbolic
            // link, ".." removes the link's name, not its target's last part.
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string normal;
    for (const std::string_view part : parts) {
        normal += '/';
        normal += part;
    }
    return normal.empty() ? "/" : normal;
}

std::vector<std::string> ListPictureFiles(const std::string& directory) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(directory.c_str()), closedir);
    if (!dir) {
        throw DirectoryError("Cannot open directory " + Printable(directory) + ": " +
                             std::strerror(errno));
    }
    const std::string prefix = directory == "/" ? "/" : directory + "/";
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name.front() == '.' || !EndsWithJpg(name)) continue;
        struct stat info {};
        // A dangling link, or a file removed since readdir, fails stat and is skipped without
        // ending the listing.
        if (stat((prefix + std::string(name)).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        names.emplace_back(name);
    }
    std::sort(names.begin(), names.end());
    for (std::string& name : names) name = prefix + name;
    return names;
}

}  // namespace config
