#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace config {

// Initialisation files with the semantics of the Windows profile functions:
// "[Section]" lines open sections, "key=value" lines hold values (lines end
// in "\n", "\r\n" or a lone "\r"), section and
// key names match without regard to (ASCII) case, spaces and tabs around
// names and values are dropped, and one pair of matching quotes around a
// value is removed. The first matching section and the first matching key in
// it win. Lines that are neither (comments, garbage, text before the first
// section) are kept as they are and never match.

// Reading stops after this many bytes; a longer file is refused for writing,
// since rewriting it from a partial read would lose its end.
inline constexpr std::size_t kMaxIniFileBytes = 4u << 20;

// The longest string a read returns (the profile functions' 2,048-byte buffer
// less its terminator).
inline constexpr std::size_t kMaxProfileStringLength = 2047;

// The value of `key` in `section` of the file text, or nothing when the
// section or the key is missing. A value holding a NUL byte ends there.
std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key);

// The file text with `key` of `section` set to `value`: replaced where it
// stands, else appended after the last non-blank line of the section, else
// appended with a new section at the end. Everything else stays byte for byte.
// New lines take the line ending of the file's first line ("\n" if none).
std::string SetProfileValue(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value);

// An integer as the profile functions' readers convert it: optional blanks,
// an optional sign, then decimal digits, or hexadecimal after "$" or "0x"
// ("0X"), nothing else, within the signed 32-bit range.
std::optional<int> ParseProfileInteger(std::string_view text);

// A failed write; the message names the file.
class IniError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Why a file in the settings file's place can't be read as its text (no
// permission, not a regular file, over kMaxIniFileBytes, UTF-16 text, a
// failed read); empty when it was read or does not exist. Such a file reads
// as empty and is never rewritten.
struct IniText {
    std::string text;
    std::string problem;
};
IniText ReadIniText(const std::string& path);

// How often a replace starts over when the file changed between its read and
// its replacement (another program writing it) before it gives up.
inline constexpr int kReplaceAttempts = 5;

// Replaces the file at `path` (a symbolic link's target) atomically with
// edit(its current text): one read, one temporary file beside it written
// and flushed, then renamed over it, creating the missing directories. The
// replacement keeps the file's mode. When the file changed after it was read
// (its size, times or identity differ, or the read came back shorter than
// the file, as when another program truncated it to rewrite it), nothing is
// replaced and it starts over with a fresh read, so that the other
// program's update is kept. A file that can't be read, that is read-only or
// that belongs to another user is not replaced. Throws IniError naming the
// file; the file is then as it was.
void ReplaceIniFile(const std::string& path, const std::function<std::string(const std::string&)>& edit);

struct ProfileValue {
    std::string section;
    std::string key;
    std::string value;
};

class IniFile {
public:
    explicit IniFile(std::string path);

    const std::string& Path() const { return path_; }

    // A missing, unreadable or non-regular file reads as empty, so every key
    // takes its default; ReadProblem says why a file that is there was not
    // read.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    // A missing key, an empty value or a text that does not convert gives the
    // default; "0x..." of more than two characters is hexadecimal.
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
    // True when the integer read is not 0.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;
    const std::string& ReadProblem() const;

    // Sets all the values, in their order, as one ReplaceIniFile: either all
    // of them reach the file or none. Throws IniError naming the file.
    void WriteValues(const std::vector<ProfileValue>& values);

    // One value, written as WriteValues does.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

private:
    const IniText& Text() const;

    std::string path_;
    mutable std::optional<IniText> text_;
};

}  // namespace config
