#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace config {

// Initialisation files with the semantics of the Windows profile functions:
// "[Section]" lines open sections, "key=value" lines hold values, section and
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

class IniFile {
public:
    explicit IniFile(std::string path);

    const std::string& Path() const { return path_; }

    // A missing, unreadable or non-regular file reads as empty, so every key
    // takes its default.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    // A missing key, an empty value or a text that does not convert gives the
    // default; "0x..." of more than two characters is hexadecimal.
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
    // True when the integer read is not 0.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // Each write goes to the file at once and replaces it atomically (a
    // temporary file beside it, flushed, then renamed over it), creating the
    // missing directories. Throws IniError naming the file; the file is then
    // as it was before the call.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

private:
    const std::string& Text() const;

    std::string path_;
    mutable std::optional<std::string> text_;
};

}  // namespace config
