#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace config {

// Items of the dialog's drop-down lists; a value is stored as its list index.
inline constexpr std::string_view kColourNames[] = {"Red",   "Purple", "White",  "Green",
                                                    "Black", "Yellow", "Silver", "Blue"};
inline constexpr std::string_view kMonthNames[] = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
inline constexpr int kDayCount = 31;  // day list "1" to "31", the same for every month

// The picture delay's range, in seconds a picture stays.
inline constexpr int kMinPictDelay = 5;
inline constexpr int kMaxPictDelay = 60;

// The year is a field of four places.
inline constexpr std::size_t kRelYearPlaces = 4;

// The eleven configured values as the settings file stores them. The saver,
// the recorder and the trace run load one at start; the dialog edits a copy
// and saves it on OK.
struct Settings {
    // Indexes into kColourNames, kMonthNames and the day list "1".."31";
    // -1 when the file held a number outside its list (no selection).
    int colBody = 2;
    int colHead = 6;
    int colOther = 7;
    int relMonth = 4;
    int relDay = 18;
    // The year field's text, as typed: the saver turns it into a number.
    std::string relYear = "1999";
    int pictDelay = 20;  // seconds a picture stays, kMinPictDelay..kMaxPictDelay
    bool countDown = true;
    bool sound = true;
    std::string pictureDirectory = "/";
    bool usePics = false;

    bool operator==(const Settings& other) const;
    bool operator!=(const Settings& other) const { return !(*this == other); }
};

// What the four-place year holds when it is given `text`: the first four
// characters (a UTF-8 sequence is never cut), each kept as it is. Non-digits
// are not dropped, so a text that is not a number stays one and the saver's
// strict conversion of the year still refuses it with its own text, instead
// of a different number being made from the digits left over.
std::string MaskedYearText(std::string_view text);

// Reads the settings file at `path`: each key that is missing or malformed
// takes its default; a number outside a list leaves no selection (-1); the
// delay is kept within its range; the year's text is kept to its four places.
// A file that is there but can't be read is reported once on `messages`,
// naming it, and every key takes its default. Never throws.
Settings LoadSettingsFile(const std::string& path, std::ostream& messages);

// Writes the eleven values in the file's order, one atomic replace. Throws
// IniError naming the file; nothing is written then.
void SaveSettingsFile(const Settings& settings, const std::string& path);

}  // namespace config
