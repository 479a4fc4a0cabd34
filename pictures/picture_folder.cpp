/*
 * Lists a directory's .jpg files and its subdirectories, and turns a path into a plain absolute
 * one. Both listings skip names that begin with a dot, judge an entry by its type with links
 * followed, and sort by byte value. A directory that cannot be opened is a DirectoryError from
 * ListPictureFiles and CheckDirectoryOpens, but an empty list from ListSubdirectories.
 * DeferredPictureFiles puts the reading off until Files is first called after Follow, then answers
 * from its stored list.
 */
#include "pictures/picture_folder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pictures {

namespace {

// Only ASCII letters are folded, so "A.JPG" passes whatever the locale, while "a.jpeg" does not.
// The name must be longer than the extension, which also keeps the subtraction below from
// wrapping.
bool EndsWithJpg(std::string_view name) {
    constexpr std::string_view kExtension = ".jpg";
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

std::string Joined(const std::string& directory, std::string_view name) {
    std::string path = directory == "/" ? "/" : directory + "/";
    path += name;
    return path;
}

// The file type of an entry as stat gives it (links followed): the entry's
// own type when it has one, a look-up only for links and untyped entries.
// Returns 0 for an entry that has vanished or whose link leads nowhere.
mode_t EntryType(const std::string& directory, const dirent& entry) {
    switch (entry.d_type) {
        case DT_REG: return S_IFREG;
        case DT_DIR: return S_IFDIR;
        case DT_LNK:
        case DT_UNKNOWN: {
            struct stat info {};
            if (stat(Joined(directory, entry.d_name).c_str(), &info) != 0) return 0;
            return info.st_mode & S_IFMT;
        }
        default: return DTTOIF(entry.d_type);  // a device, pipe or socket
    }
}

using Directory = std::unique_ptr<DIR, int (*)(DIR*)>;

Directory OpenDirectory(const std::string& directory) {
    Directory dir(opendir(directory.c_str()), closedir);
    if (!dir) {
        throw DirectoryError("Cannot open directory " + Printable(directory) + ": " +
                             std::strerror(errno));
    }
    return dir;
}

}  // namespace

// Doubles the buffer from 256 bytes while getcwd reports it too small; any other failure, or a
// path too long even for 2 MB, gives "/".
std::string WorkingDirectory() {
    std::string buffer(256, '\0');
    while (true) {
        if (getcwd(buffer.data(), buffer.size())) return buffer.c_str();
        if (errno != ERANGE || buffer.size() > (1u << 20)) return "/";
        buffer.resize(buffer.size() * 2);
    }
}

// Works on the text alone, so a link followed by ".." is dropped without being resolved.
// "/a/./b//../c" becomes "/a/c", and ".." at the root stays at the root. An empty path stays empty
// rather than becoming the working directory.
std::string NormalDirectory(std::string_view path) {
    if (path.empty()) return {};
    std::string full = path.front() == '/' ? std::string(path) : WorkingDirectory() + "/" + std::string(path);
    // These views point into `full`, which must stay unchanged until the result is built.
    std::vector<std::string_view> parts;
    std::string_view rest = full;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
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
    const Directory dir = OpenDirectory(directory);
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        // The name is tested first, since finding the type of a link costs a stat call.
        if (name.front() == '.' || !EndsWithJpg(name)) continue;
        if (EntryType(directory, *entry) != S_IFREG) continue;
        names.emplace_back(name);
    }
    std::sort(names.begin(), names.end());
    for (std::string& name : names) name = Joined(directory, name);
    return names;
}

std::vector<std::string> ListSubdirectories(const std::string& directory) {
    std::vector<std::string> names;
    DIR* raw = opendir(directory.c_str());
    if (!raw) return names;
    const Directory dir(raw, closedir);
    while (const dirent* entry = readdir(dir.get())) {
        if (entry->d_name[0] == '.') continue;
        if (EntryType(directory, *entry) == S_IFDIR) names.emplace_back(entry->d_name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The returned handle is a temporary and is closed again at once; only the exception matters.
void CheckDirectoryOpens(const std::string& directory) { OpenDirectory(directory); }

void DeferredPictureFiles::Follow(std::string directory) {
    directory_ = std::move(directory);
    listed_ = false;
    files_.clear();
}

// Marked as listed with nothing in it, so Files returns an empty list without reading directory_
// until the next Follow.
void DeferredPictureFiles::Forget() {
    listed_ = true;
    files_.clear();
}

const std::vector<std::string>& DeferredPictureFiles::Files() const {
    if (!listed_) {
        // Set before the attempt, so a directory that cannot be opened is tried once and then
        // counts as empty until Follow is called again.
        listed_ = true;
        try {
            files_ = ListPictureFiles(directory_);
        } catch (const DirectoryError&) {
            files_.clear();
        }
    }
    return files_;
}

}  // namespace pictures
