/*
 * Reads and edits settings kept as "[section]" and "key=value" lines, changing only the line
 * concerned and leaving the rest of the text byte for byte. LineReader splits the text, and the
 * lookup and edit functions work on its lines without touching a file. Reading a file checks that
 * it held still meanwhile; replacing one reads it, edits the text, writes a temporary file and
 * renames that into place, starting over if the file changed. IniFile sits on top: it reads once,
 * answers from that copy and renews it after each successful write.
 */
#include "config/ini_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace config {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Folds ASCII letters only, whatever the locale; bytes of other letters in UTF-8 names must match
// exactly.
char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    }
    return true;
}

// Other covers blank lines, lines without "=" and a "[" line that lacks its "]". Comment lines get
// no kind of their own: ";a=b" is a Key line named ";a", which matches no lookup for "a".
enum class LineKind { Other, Section, Key };

// One line of the file text; offsets into it.
struct Line {
    // For "Key = 5\r\n" at the start of the text, begin is 0, valueBegin 6, contentEnd 7 and end
    // 9.
    std::size_t begin = 0;
    std::size_t contentEnd = 0;  // before "\n" or "\r\n"
    std::size_t end = 0;         // after the line ending
    LineKind kind = LineKind::Other;
    // A view into the text being read, so it's valid only as long as that text is.
    std::string_view name;       // section or key name, trimmed
    std::size_t valueBegin = 0;  // key lines: first byte after '=' and its blanks
    bool blank = true;
};

// Reads the file text one line at a time, so a file of a million short
// lines costs no memory per line.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    // Fills `line` with the next line, or returns false at the end of the text. A final line
    // ending closes its line and doesn't start another, so "a\n" is one line and an empty text has
    // none.
    bool Next(Line& line) {
        if (pos_ >= text_.size()) return false;
        line = Line();
        line.begin = pos_;
        // "\n", "\r\n", or a lone "\r" as old Mac editors wrote.
        const std::size_t lineEnd = text_.find_first_of("\r\n", pos_);
        if (lineEnd == std::string_view::npos) {
            line.contentEnd = line.end = text_.size();
        } else {
            line.contentEnd = lineEnd;
            const bool crlf = text_[lineEnd] == '\r' && lineEnd + 1 < text_.size() && text_[lineEnd + 1] == '\n';
            line.end = lineEnd + (crlf ? 2 : 1);
        }
        pos_ = line.end;

        std::size_t contentBegin = line.begin;
        // A byte-order mark would hide the "[" of a first section. It is skipped for parsing only:
        // begin stays 0, so an edit keeps the mark.
        if (line.begin == 0 && text_.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
            contentBegin = std::min(kUtf8Bom.size(), line.contentEnd);
        }
        const std::string_view content = text_.substr(contentBegin, line.contentEnd - contentBegin);
        const std::string_view trimmed = Trim(content);
        line.blank = trimmed.empty();
        if (!trimmed.empty() && trimmed.front() == '[') {
            const std::size_t close = trimmed.find(']');
            if (close != std::string_view::npos) {
                line.kind = LineKind::Section;
                line.name = Trim(trimmed.substr(1, close - 1));
            }
        } else if (const std::size_t equals = content.find('='); equals != std::string_view::npos) {
            const std::string_view key = Trim(content.substr(0, equals));
            if (!key.empty()) {
                line.kind = LineKind::Key;
                line.name = key;
                // The blanks after "=" are left out of the value, so replacing it keeps the
                // spacing the user typed.
                std::size_t valueBegin = contentBegin + equals + 1;
                while (valueBegin < line.contentEnd && IsBlank(text_[valueBegin])) ++valueBegin;
                line.valueBegin = valueBegin;
            }
        }
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

std::string ErrnoText(int error) { return std::strerror(error); }

IniError WriteError(const std::string& path, const std::string& reason) {
    if (path.empty()) return IniError("Unable to write the settings: no file name (" + reason + ")");
    return IniError("Unable to write to " + path + ": " + reason);
}

// Appends to `out` until the end of the file or `limit` bytes, so a file that keeps growing can't
// fill the memory. A read cut short by a signal is tried again. On failure `out` may hold part of
// the file.
bool ReadAll(int fd, std::size_t limit, std::string& out, int& error) {
    char buffer[65536];
    while (out.size() < limit) {
        const std::size_t want = std::min(sizeof buffer, limit - out.size());
        const ssize_t got = read(fd, buffer, want);
        if (got < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        if (got == 0) break;
        out.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

// write() may take fewer bytes than it was given; the loop drops what was taken and goes on with
// the rest.
bool WriteAll(int fd, std::string_view data, int& error) {
    while (!data.empty()) {
        const ssize_t put = write(fd, data.data(), data.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// "a.ini" gives ".", "/a.ini" gives "/" and "/x/a.ini" gives "/x". "." and "/" are their own
// parents, which is what ends the recursion in MakeDirectories.
std::string ParentOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// mkdir -p; new directories are private to the user, as configuration
// directories should be.
void MakeDirectories(const std::string& directory, const std::string& path) {
    struct stat info {};
    // `path` serves only the error messages; `directory` is what gets made. Finding it already
    // there ends the climb towards the root, and the missing levels are then made from the top
    // down.
    if (stat(directory.c_str(), &info) == 0) {
        if (!S_ISDIR(info.st_mode)) throw WriteError(path, directory + " is not a directory");
        return;
    }
    if (errno != ENOENT) throw WriteError(path, directory + ": " + ErrnoText(errno));
    const std::string parent = ParentOf(directory);
    if (parent != directory) MakeDirectories(parent, path);
    // EEXIST is no failure: another process may have made the directory since the stat above.
    if (mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) {
        throw WriteError(path, "cannot create " + directory + ": " + ErrnoText(errno));
    }
}

// A settings file that is a symbolic link (dotfiles kept elsewhere) is
// rewritten where the link points, so the link survives.
std::string WriteTarget(const std::string& path) {
    struct stat info {};
    // The final rename replaces the name it is given, so given the link it would put a plain file
    // in the link's place.
    if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(path.c_str(), resolved)) return resolved;
        // realpath fails when the file the link points to doesn't exist yet. The link is then
        // followed by hand for one step, a relative target counting from the link's own folder:
        // "/c/a.ini" pointing to "d/a.ini" gives "/c/d/a.ini".
        std::vector<char> link(PATH_MAX + 1);
        const ssize_t n = readlink(path.c_str(), link.data(), PATH_MAX);
        if (n > 0) {
            std::string target(link.data(), static_cast<std::size_t>(n));
            if (target.front() != '/') target = ParentOf(path) + "/" + target;
            return target;
        }
    }
    return path;
}


// UTF-16 text (with its byte-order mark, or ASCII with a NUL beside each
// letter) is not a text this reader understands; rewriting it as if it were
// would append a second set of sections.
bool LooksLikeUtf16(std::string_view text) {
    if (text.size() < 2) return false;
    if ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF')) return true;
    return text[0] == '\0' || text[1] == '\0';
}

// Device and inode tell a file renamed into place from the old one; size and times show a rewrite
// in place. The change time also catches a rewrite whose modification time was set back. The
// access time is left out, since reading may move it.
bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// One read of the file: its text, or why it can't be had. `info` is the
// file's state after the read; `exists` false when there is no file.
// `changed` is set when the file changed while it was read (or the read came
// back shorter than the file): the text is then not to be trusted.
struct FileRead {
    bool exists = false;
    bool changed = false;
    struct stat info {};
    IniText content;
};

// Leaves one of four results: no file, a problem, a change during the read, or a text with its
// matching `info`. An empty path counts as no file.
FileRead ReadOnce(const std::string& path) {
    FileRead read;
    if (path.empty()) return read;
    // Non-blocking, so a FIFO in the file's place can't hang the reader.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // A folder on the way that is missing or a plain file: no file there.
        if (errno != ENOENT && errno != ENOTDIR) {
            // A file that can't be opened, for lack of permission say, still counts as there.
            // ReplaceIniFile then stops at the problem instead of taking the settings for empty
            // and writing new ones.
            read.exists = true;
            read.content.problem = ErrnoText(errno);
        }
        return read;
    }
    read.exists = true;
    struct stat before {};
    if (fstat(fd, &before) != 0) {
        read.content.problem = ErrnoText(errno);
    } else if (!S_ISREG(before.st_mode)) {
        read.content.problem = "it is not a regular file";
    } else if (static_cast<std::uint64_t>(before.st_size) > kMaxIniFileBytes) {
        read.content.problem = "it is larger than " + std::to_string(kMaxIniFileBytes >> 20) + " MiB";
    } else {
        int error = 0;
        if (!ReadAll(fd, kMaxIniFileBytes + 1, read.content.text, error)) {
            read.content.problem = ErrnoText(error);
        } else if (fstat(fd, &read.info) != 0 || !SameFile(before, read.info) ||
                   read.content.text.size() != static_cast<std::size_t>(read.info.st_size)) {
            read.changed = true;
        } else if (LooksLikeUtf16(read.content.text)) {
            read.content.problem = "it is UTF-16 text, which is not read";
        }
    }
    // With a problem set the text is always empty, so no caller can work on half a file.
    if (!read.content.problem.empty()) read.content.text.clear();
    if (read.content.problem.empty() && !read.changed) read.info = before;
    close(fd);
    return read;
}

// The write half of a replace: `text` into a fresh temporary file beside
// `target`, with `mode`, flushed to the disk. Returns its name.
std::string WriteTemporary(const std::string& path, const std::string& target,
                           const std::string& directory, const std::string& text, const mode_t* mode) {
    // The temporary file is made in the target's folder because rename can't cross file systems.
    // O_EXCL refuses a name already in use, and the next attempt number gives another: for "a.ini"
    // and process 1234 the names run ".a.ini.1234.0.tmp", ".a.ini.1234.1.tmp" and so on. Errors
    // other than a taken name end the search at once.
    std::string temporary;
    int out = -1;
    for (int attempt = 0; attempt < 100 && out < 0; ++attempt) {
        temporary = directory + "/." + BaseOf(target) + "." + std::to_string(getpid()) + "." +
                    std::to_string(attempt) + ".tmp";
        out = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (out < 0 && errno != EEXIST) break;
    }
    if (out < 0) throw WriteError(path, "cannot create a file in " + directory + ": " + ErrnoText(errno));

    int error = 0;
    bool ok = true;
    // An existing file's permissions carry over to its replacement; the mask drops the file type
    // bits that st_mode also holds. For a new file `mode` is null and the umask decides.
    if (mode && fchmod(out, *mode & 07777) != 0) {
        error = errno;
        ok = false;
    }
    ok = ok && WriteAll(out, text, error);
    // The data must be on the disk before the rename, or a crash could leave the settings' name on
    // an empty or partial file.
    if (ok && fsync(out) != 0) {
        error = errno;
        ok = false;
    }
    // close can report a write error that came late. An earlier error is kept, as it is nearer the
    // cause.
    if (close(out) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        unlink(temporary.c_str());
        throw WriteError(path, ErrnoText(error));
    }
    return temporary;
}
}  // namespace

// Gives the first matching key of the first matching section, with names compared without regard
// to ASCII case. nullopt means the key is missing; "key=" gives an empty string instead.
std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key) {
    LineReader lines(text);
    Line line;
    bool inSection = false;
    bool found = false;
    while (!found && lines.Next(line)) {
        if (line.kind == LineKind::Section) {
            // Only the first section of that name counts.
            if (inSection) return std::nullopt;
            inSection = SameName(line.name, section);
        } else if (inSection && line.kind == LineKind::Key && SameName(line.name, key)) {
            found = true;
        }
    }
    if (!found) return std::nullopt;
    std::string_view value = text.substr(line.valueBegin, line.contentEnd - line.valueBegin);
    value = value.substr(0, value.find('\0'));
    value = Trim(value);
    // One matching pair of quotes comes off after the trim, so quotes can protect blanks at the
    // ends of a value. A lone quote or an unequal pair stays. Text after the value, such as "5 ;
    // note", is part of it.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

// Returns the text with the key set: the value is replaced where FindProfileValue would find it,
// else a line is added to the section, else the section is added at the end.
std::string SetProfileValue(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value) {
    LineReader lines(text);
    Line line;
    std::string_view eol = "\n";
    bool firstLine = true;
    bool inSection = false;
    bool sectionFound = false;
    Line lastFilled;  // the section's last non-blank line, its header at least
    while (lines.Next(line)) {
        // Added lines take the ending of the first line, so a "\r\n" file stays one. Without any
        // line ending "\n" is used.
        if (firstLine && line.end > line.contentEnd) {
            eol = text.substr(line.contentEnd, line.end - line.contentEnd);
        }
        firstLine = false;
        if (line.kind == LineKind::Section) {
            // The search ends at the next header, even one of the same name, because lookups don't
            // read past it either.
            if (inSection) break;
            if (SameName(line.name, section)) {
                inSection = sectionFound = true;
                lastFilled = line;
            }
            continue;
        }
        if (!inSection) continue;
        if (line.kind == LineKind::Key && SameName(line.name, key)) {
            // All up to the value and from the line ending on is copied: setting 7 in "Key =
            // 5\r\n" gives "Key = 7\r\n".
            std::string result(text.substr(0, line.valueBegin));
            result.append(value);
            result.append(text.substr(line.contentEnd));
            return result;
        }
        // Blank lines don't move the insertion point, so the gap before the next section stays
        // below the new key: y=2 added to A in "[A]\nx=1\n\n[B]\n" gives "[A]\nx=1\ny=2\n\n[B]\n".
        if (!line.blank) lastFilled = line;
    }

    const std::string keyLine = std::string(key) + "=" + std::string(value);
    std::string result;
    // The 8 bytes cover the two brackets and up to three line endings of two bytes.
    result.reserve(text.size() + keyLine.size() + section.size() + 8);
    if (!sectionFound) {
        result = text;
        if (!result.empty() && result.back() != '\n') result += eol;
        result += "[" + std::string(section) + "]";
        result += eol;
        result += keyLine;
        result += eol;
    } else if (lastFilled.end > lastFilled.contentEnd) {
        result.append(text.substr(0, lastFilled.end));
        result.append(keyLine);
        result.append(eol);
        result.append(text.substr(lastFilled.end));
    } else {
        // The section's last line ends the file without a line ending.
        result.append(text);
        result.append(eol);
        result.append(keyLine);
    }
    return result;
}

// Takes an optional sign, then decimal digits or hexadecimal ones after "$" or "0x": "$1F" and
// "0x1F" are both 31. The whole text must fit; "12 ms" and "12 " give nullopt, not 12.
std::optional<int> ParseProfileInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Nothing is left for an empty text, a sign alone, or "$" or "0x" without digits.
    if (i >= text.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0 || digit >= base) return std::nullopt;
        value = value * base + digit;
        // Checked at every digit, so the 64-bit value can't overflow however long the text is.
        // 2147483648 itself passes here because "-2147483648" is a valid int; without the minus
        // sign the range check below turns it away.
        if (value > 0x80000000LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
    return static_cast<int>(value);
}

// A file that changes during the read is read again at once, up to kReplaceAttempts times. A
// missing file is no problem: it gives an empty text.
IniText ReadIniText(const std::string& path) {
    for (int attempt = 1;; ++attempt) {
        FileRead read = ReadOnce(path);
        if (!read.changed) return read.content;
        if (attempt == kReplaceAttempts) return IniText{{}, "it kept changing while it was read"};
    }
}

// `edit` may run once per attempt, each time on newly read text, so its result must depend on its
// argument alone. Errors name `path`, the file the caller knows, even when a link leads the write
// elsewhere.
void ReplaceIniFile(const std::string& path, const std::function<std::string(const std::string&)>& edit) {
    if (path.empty()) throw WriteError(path, "no configuration directory is known");
    const std::string target = WriteTarget(path);
    const std::string directory = ParentOf(target);
    MakeDirectories(directory, path);

    for (int attempt = 1; attempt <= kReplaceAttempts; ++attempt) {
        const FileRead read = ReadOnce(target);
        if (!read.content.problem.empty()) throw WriteError(path, read.content.problem);
        if (read.changed) continue;
        if (read.exists) {
            // The rename would put a file of ours, writable, in its place.
            if (read.info.st_uid != geteuid()) throw WriteError(path, "it belongs to another user");
            if ((read.info.st_mode & S_IWUSR) == 0) throw WriteError(path, "it is read-only");
        }
        const std::string updated = edit(read.content.text);
        const std::string temporary =
            WriteTemporary(path, target, directory, updated, read.exists ? &read.info.st_mode : nullptr);

        // Still the file that was read? Otherwise someone else wrote it
        // meanwhile: start over from their text rather than undo it.
        struct stat now {};
        const bool present = lstat(target.c_str(), &now) == 0;
        // A file that appeared or vanished since the read counts as changed too.
        if (present != read.exists || (present && !SameFile(now, read.info))) {
            unlink(temporary.c_str());
            continue;
        }
        // rename swaps the file in one step: another program opening it finds the old text or the
        // new, never a mixture.
        if (rename(temporary.c_str(), target.c_str()) != 0) {
            const int error = errno;
            unlink(temporary.c_str());
            throw WriteError(path, ErrnoText(error));
        }
        // The rename itself reaches the disk with the directory.
        if (const int dir = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
            // Its result is not checked, since the new file is already in place by now.
            fsync(dir);
            close(dir);
        }
        return;
    }
    throw WriteError(path, "it kept changing while it was saved; nothing was written");
}

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

// The first use reads the file and keeps the outcome, a problem included. Later changes by other
// programs aren't seen until a write of ours renews the copy.
const IniText& IniFile::Text() const {
    if (!text_) text_ = ReadIniText(path_);
    return *text_;
}

const std::string& IniFile::ReadProblem() const { return Text().problem; }

// The default stands in for a missing key only, not for an empty value. When the file couldn't be
// read its text is empty, so every key gets its default. The length limit counts bytes and holds
// for the default too.
std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    std::string value = FindProfileValue(Text().text, section, key).value_or(std::string(defaultValue));
    if (value.size() > kMaxProfileStringLength) value.resize(kMaxProfileStringLength);
    return value;
}

// A missing, malformed or out-of-range value gives the default; the empty string passed here
// parses to nullopt.
int IniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
    return ParseProfileInteger(ReadString(section, key, "")).value_or(defaultValue);
}

// Any number but 0 is true. Words aren't understood: "true" gives the default.
bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

// Puts all values into one replace, so they reach the file together or not at all. Names and
// values are checked before anything is written.
void IniFile::WriteValues(const std::vector<ProfileValue>& values) {
    const auto breaksLine = [](std::string_view s) {
        // The length is given because a view made from the literal alone would end before its NUL.
        return s.find_first_of(std::string_view("\n\r\0", 3)) != std::string_view::npos;
    };
    for (const ProfileValue& v : values) {
        if (breaksLine(v.section) || breaksLine(v.key) || breaksLine(v.value)) {
            throw WriteError(path_, "the value of " + v.key + " holds a line break or a NUL byte");
        }
    }
    std::string written;
    ReplaceIniFile(path_, [&](const std::string& current) {
        // Starts again from the text just read, since a retry calls this a second time and the
        // earlier result must not carry over.
        written = current;
        for (const ProfileValue& v : values) written = SetProfileValue(written, v.section, v.key, v.value);
        return written;
    });
    // Reached only when the replace succeeded, as a failure throws. The copy then also holds what
    // other programs had changed, and an earlier read problem is cleared.
    text_ = IniText{written.size() > kMaxIniFileBytes ? written.substr(0, kMaxIniFileBytes) : written, {}};
}

// Each call replaces the whole file; values that belong together should go through one
// WriteValues.
void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    WriteValues({ProfileValue{std::string(section), std::string(key), std::string(value)}});
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

}  // namespace config
