#include "shell/command_line.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "config/settings.h"
#include "countdown/simulated_clock.h"
#include "platform/program_name.h"

namespace shell {

namespace {

// How an option's value is read from the argument after it.
enum class ValueKind {
    kNone,         // no value: the option alone
    kOnOff,        // no value: --NAME turns it on, --no-NAME off
    kWholeNumber,  // decimal, within the row's low..high
    kWindowId,     // hexadecimal 0x... or decimal, not 0
    kText,         // any text but the empty one
    kSize,         // WIDTHxHEIGHT, each within the row's low..high
    kEpisode,      // a name of kEpisodeNames
    kColour,       // a name of config::kColourNames, in any letter case
    kDate,         // YYYY-MM-DD, a day that exists
    kClock,        // "YYYY-MM-DD HH:MM:SS.hh", a real local time
};

// An option's value as its kind reads it.
struct Value {
    unsigned long number = 0;  // kWholeNumber, kWindowId; 1 or 0 for kOnOff; the list index for a name
    std::string text;          // kText
    int width = 0;             // kSize
    int height = 0;
    CalendarDate date;  // kDate
    countdown::LocalTime clock;  // kClock
};

// What the options ask for; the action and the host are decided from it
// once the whole line is read.
struct Request {
    Options options;
    bool help = false;
    bool version = false;
    bool trace = false;
    bool record = false;
    bool root = false;
    bool window = false;
    bool windowId = false;
    bool background = false;
    bool resident = false;
};

// A high end of a range that only keeps the count sane: shown as "or more".
constexpr unsigned long kMany = 1'000'000'000;

constexpr std::string_view kEpisodeNames[] = {"gunner", "rival"};
constexpr director::EpisodeOnDemand kEpisodes[] = {director::EpisodeOnDemand::kGunner,
                                                   director::EpisodeOnDemand::kRival};

// The runs an option is used by: one given to a run that doesn't use it is
// refused, never ignored.
enum RunKinds : unsigned {
    kOnScreen = 1,   // the saver drawn: /s, --window, --root, --window-id, --background
    kTraceRun = 2,   // --trace without a window
    kRecordRun = 4,  // --record
    kIdleRun = 8,    // the idle resident, which starts /s
    kAnyRun = kOnScreen | kTraceRun | kRecordRun | kIdleRun,
};

struct OptionRow {
    const char* name;   // nullptr: a heading of the usage, in `help`
    const char* alias;  // a second name, or nullptr
    ValueKind kind;
    const char* valueName;  // the value as the usage names it
    unsigned long low;      // kWholeNumber and kSize: the range
    unsigned long high;
    const char* help;
    void (*set)(Request&, const Value&);
    unsigned runs = kAnyRun;  // the RunKinds that use it
};

// Every option, in the order the usage lists them. One leading dash or two
// mean the same, as XScreenSaver's hacks take them.
const OptionRow kOptions[] = {
    {"root", nullptr, ValueKind::kNone, "", 0, 0, "draw in $XSCREENSAVER_WINDOW (else the root window)",
     [](Request& r, const Value&) { r.root = true; }, kOnScreen | kIdleRun},
    {"window-id", nullptr, ValueKind::kWindowId, "ID", 0, 0, "draw in that window (hex 0x... or decimal)",
     [](Request& r, const Value& v) { r.options.windowId = v.number; r.windowId = true; }, kOnScreen | kIdleRun},
    {"window", nullptr, ValueKind::kNone, "", 0, 0, "run in an ordinary 1280x720 window",
     [](Request& r, const Value&) { r.window = true; }, kOnScreen | kIdleRun},
    {"background", nullptr, ValueKind::kNone, "", 0, 0,
     "Wayland: draw behind the desktop until a signal",
     [](Request& r, const Value&) { r.background = true; }, kOnScreen | kIdleRun},
    {"x11", nullptr, ValueKind::kNone, "", 0, 0, "use X11 (XWayland) for /s and --window, not Wayland",
     [](Request& r, const Value&) { r.options.forceX11 = true; }, kOnScreen | kIdleRun},
    {"delay", nullptr, ValueKind::kWholeNumber, "USEC", 0, 10'000'000, "microseconds a frame, default 16667",
     [](Request& r, const Value& v) { r.options.delayMicroseconds = static_cast<long>(v.number); }},
    {"fps", nullptr, ValueKind::kNone, "", 0, 0, "show frames per second",
     [](Request& r, const Value&) { r.options.showFps = true; }, kOnScreen | kIdleRun},
    {"help", "h", ValueKind::kNone, "", 0, 0, "print the usage and exit", [](Request& r, const Value&) { r.help = true; }},
    {"version", nullptr, ValueKind::kNone, "", 0, 0, "print the version and exit",
     [](Request& r, const Value&) { r.version = true; }},

    {nullptr, nullptr, ValueKind::kNone, "", 0, 0, "settings for this run, in place of the settings file's:", nullptr},
    {"body-colour", nullptr, ValueKind::kColour, "COLOUR", 0, 0, "the robot's body colour",
     [](Request& r, const Value& v) { r.options.bodyColour = static_cast<int>(v.number); }},
    {"head-colour", nullptr, ValueKind::kColour, "COLOUR", 0, 0, "its head colour",
     [](Request& r, const Value& v) { r.options.headColour = static_cast<int>(v.number); }},
    {"other-colour", nullptr, ValueKind::kColour, "COLOUR", 0, 0, "the colour of its other parts",
     [](Request& r, const Value& v) { r.options.otherColour = static_cast<int>(v.number); }},
    {"picture-delay", nullptr, ValueKind::kWholeNumber, "SECONDS", config::kMinPictDelay, config::kMaxPictDelay,
     "seconds a picture stays",
     [](Request& r, const Value& v) { r.options.pictureDelay = static_cast<int>(v.number); }},
    {"pictures", nullptr, ValueKind::kOnOff, "", 0, 0, "your own pictures too, or only the built-in ones",
     [](Request& r, const Value& v) { r.options.externalPictures = v.number != 0; }},
    {"picture-dir", nullptr, ValueKind::kText, "DIR", 0, 0, "the folder of your own JPEG pictures",
     [](Request& r, const Value& v) { r.options.pictureDirectory = v.text; }},
    {"countdown", nullptr, ValueKind::kOnOff, "", 0, 0, "the countdown line on or off",
     [](Request& r, const Value& v) { r.options.countdown = v.number != 0; }},
    {"release", nullptr, ValueKind::kDate, "YYYY-MM-DD", 0, 0, "the release date it counts down to",
     [](Request& r, const Value& v) { r.options.releaseDate = v.date; }},
    {"sound", nullptr, ValueKind::kOnOff, "", 0, 0, "sound on or off",
     [](Request& r, const Value& v) { r.options.sound = v.number != 0; }},

    {nullptr, nullptr, ValueKind::kNone, "", 0, 0, "start the saver after a time without input:", nullptr},
    {"idle", nullptr, ValueKind::kWholeNumber, "SECONDS", 1, kMany,
     "stay resident, start /s after SECONDS without input",
     [](Request& r, const Value& v) { r.options.idleSeconds = static_cast<long>(v.number); r.resident = true; }},
    {"resident", nullptr, ValueKind::kNone, "", 0, 0, "the same, with the settings file's wait (300)",
     [](Request& r, const Value&) { r.resident = true; }},
    {"lock-after", nullptr, ValueKind::kWholeNumber, "SECONDS", 1, kMany,
     "lock once the saver has run SECONDS",
     [](Request& r, const Value& v) { r.options.lockAfterSeconds = static_cast<long>(v.number); }},
    {"lock-command", nullptr, ValueKind::kText, "CMD", 0, 0, "how to lock, default \"loginctl lock-session\"",
     [](Request& r, const Value& v) { r.options.lockCommand = v.text; }},

    {nullptr, nullptr, ValueKind::kNone, "", 0, 0, "runs without a window, to reproduce a scene:", nullptr},
    {"seed", nullptr, ValueKind::kWholeNumber, "N", 0, 0xffffffffUL, "random seed in place of the clock",
     [](Request& r, const Value& v) { r.options.seed = v.number; r.options.haveSeed = true; }},
    {"trace", nullptr, ValueKind::kText, "FILE", 0, 0, "step the scene, write its state per frame",
     [](Request& r, const Value& v) { r.options.traceFile = v.text; r.trace = true; },
     kOnScreen | kTraceRun | kRecordRun},
    {"frames", nullptr, ValueKind::kWholeNumber, "N", 1, kMany,
     "frames to run, default 600 (a saver holds frame N)",
     [](Request& r, const Value& v) { r.options.frames = static_cast<long>(v.number); r.options.haveFrames = true; }},
    {"clock", nullptr, ValueKind::kClock, "TIME", 0, 0, "start the clock at \"YYYY-MM-DD HH:MM:SS.hh\"",
     [](Request& r, const Value& v) { r.options.clock = v.clock; }},
    {"record", nullptr, ValueKind::kText, "DIR", 0, 0, "render frames offscreen to DIR/frame-NNNNNN.png",
     [](Request& r, const Value& v) { r.options.recordDir = v.text; r.record = true; }, kRecordRun},
    {"size", nullptr, ValueKind::kSize, "WxH", 1, 16384, "size of recorded frames, default 1280x720",
     [](Request& r, const Value& v) { r.options.width = v.width; r.options.height = v.height; }, kRecordRun},
    {"every", nullptr, ValueKind::kWholeNumber, "K", 1, kMany, "write every K-th recorded frame, default 60",
     [](Request& r, const Value& v) { r.options.every = static_cast<int>(v.number); }, kRecordRun},
    {"episode", nullptr, ValueKind::kEpisode, "NAME", 0, 0, "start NAME at its first chance",
     [](Request& r, const Value& v) { r.options.episode = kEpisodes[v.number]; }},

};

// The switches of the first argument, compared whole after upper-casing.
const struct {
    const char* upperCase;
    RunMode mode;
} kSwitches[] = {
    {"/S", RunMode::Saver}, {"-S", RunMode::Saver},     {"S", RunMode::Saver},
    {"/P", RunMode::Preview}, {"/A", RunMode::Password},
};

std::string UpperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool EqualAnyCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// "--name" and "-name" mean the same; returns "name", or "" for a non-option.
// A value may be attached with "=" ("--delay=5"), as GNU's getopt takes it:
// the name stops there.
std::string OptionName(const std::string& argument) {
    std::string name;
    if (argument.size() > 2 && argument[0] == '-' && argument[1] == '-')
        name = argument.substr(2);
    else if (argument.size() > 1 && argument[0] == '-')
        name = argument.substr(1);
    return name.substr(0, name.find('='));
}

// The value attached to an option with "=", or none: "--delay=5" gives "5",
// "--trace=" the empty text.
std::optional<std::string> AttachedValue(const std::string& argument) {
    if (argument.size() < 2 || argument[0] != '-') return std::nullopt;
    const std::size_t equals = argument.find('=');
    if (equals == std::string::npos) return std::nullopt;
    return argument.substr(equals + 1);
}

// The argument as it names its option: "--delay=5" is "--delay".
std::string WithoutAttachedValue(const std::string& argument) {
    return AttachedValue(argument) ? argument.substr(0, argument.find('=')) : argument;
}

// "--..." or "-word": what a user types for an option, known or not. A dash
// and one letter ("-c") is not: as a first argument it is a Windows-style
// switch, a configure one unless it is "-s".
bool LooksLikeOption(const std::string& argument) {
    return argument.size() > 2 && argument[0] == '-' &&
           (argument[1] == '-' || std::isalpha(static_cast<unsigned char>(argument[1])));
}

struct Found {
    const OptionRow* row = nullptr;
    bool on = true;  // kOnOff: the name without "no-"
};

Found FindOption(const std::string& name) {
    if (name.empty()) return {};
    for (const OptionRow& row : kOptions) {
        if (!row.name) continue;
        if (name == row.name || (row.alias && name == row.alias)) return {&row, true};
        if (row.kind == ValueKind::kOnOff && name.rfind("no-", 0) == 0 && name.compare(3, std::string::npos, row.name) == 0)
            return {&row, false};
    }
    return {};
}

bool TakesValue(const OptionRow& row) { return row.kind != ValueKind::kNone && row.kind != ValueKind::kOnOff; }

std::size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> previous(b.size() + 1), current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j)
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (a[i - 1] != b[j - 1])});
        previous.swap(current);
    }
    return previous[b.size()];
}

// "unknown option "--windwo" (did you mean --window?)": the nearest name
// when it is a slip of a key or two away.
std::string UnknownOption(const std::string& withValue) {
    const std::string argument = WithoutAttachedValue(withValue);
    const std::string name = OptionName(argument);
    std::string nearest;
    std::size_t best = 3;
    for (const OptionRow& row : kOptions) {
        if (!row.name) continue;
        std::vector<std::string> candidates = {row.name};
        if (row.alias) candidates.push_back(row.alias);
        if (row.kind == ValueKind::kOnOff) candidates.push_back("no-" + std::string(row.name));
        for (const std::string& candidate : candidates) {
            const std::size_t distance = EditDistance(name, candidate);
            if (distance < best && distance < name.size()) {
                best = distance;
                nearest = candidate;
            }
        }
    }
    std::string message = "unknown option \"" + argument + "\"";
    if (!nearest.empty()) message += " (did you mean --" + nearest + "?)";
    return message;
}

// Whole-string unsigned parse: decimal, or hexadecimal with 0x when allowed.
bool ParseUnsigned(const std::string& text, bool allowHex, unsigned long max, unsigned long& out) {
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
    int base = 10;
    if (allowHex && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        base = 16;
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, base);
    if (errno != 0 || *end != '\0' || value > max) return false;
    out = static_cast<unsigned long>(value);
    return true;
}

bool ParseSize(const std::string& text, unsigned long low, unsigned long high, Value& value) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    unsigned long w = 0, h = 0;
    if (!ParseUnsigned(text.substr(0, x), false, high, w) || !ParseUnsigned(text.substr(x + 1), false, high, h) ||
        w < low || h < low)
        return false;
    value.width = static_cast<int>(w);
    value.height = static_cast<int>(h);
    return true;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Exactly "YYYY-MM-DD", a day of the calendar in the years 1 to 9999.
bool ParseDate(const std::string& text, CalendarDate& date) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    const int year = std::stoi(text.substr(0, 4));
    const int month = std::stoi(text.substr(5, 2));
    const int day = std::stoi(text.substr(8, 2));
    static const int kDaysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    if (day > kDaysIn[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0)) return false;
    date = {year, month, day};
    return true;
}

template <std::size_t N>
bool FindName(const std::string_view (&names)[N], const std::string& text, bool anyCase, unsigned long& index) {
    for (std::size_t i = 0; i < N; ++i) {
        if (anyCase ? EqualAnyCase(names[i], text) : names[i] == text) {
            index = i;
            return true;
        }
    }
    return false;
}

template <std::size_t N>
std::string NameList(const std::string_view (&names)[N]) {
    std::string list;
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) list += i + 1 == N ? " or " : ", ";
        list += names[i];
    }
    return list;
}

// "5 to 60", "1 or more": a whole number's range as the usage and the
// errors give it.
std::string RangeText(const OptionRow& row) {
    if (row.high == kMany) return std::to_string(row.low) + " or more";
    return std::to_string(row.low) + " to " + std::to_string(row.high);
}

// What the value must be, after "--name takes ".
std::string Expected(const OptionRow& row) {
    switch (row.kind) {
        case ValueKind::kWholeNumber: return "a whole number " + RangeText(row);
        case ValueKind::kWindowId: return "a window id (hex 0x... or decimal, not 0)";
        case ValueKind::kSize: return "WIDTHxHEIGHT, each " + RangeText(row);
        case ValueKind::kEpisode: return NameList(kEpisodeNames);
        case ValueKind::kColour: return NameList(config::kColourNames) + " (any case)";
        case ValueKind::kDate: return "a date YYYY-MM-DD that exists";
        case ValueKind::kClock: return "a real local time \"YYYY-MM-DD HH:MM:SS.hh\"";
        case ValueKind::kNone:
        case ValueKind::kOnOff:
        case ValueKind::kText: break;
    }
    return {};
}

bool ReadValue(const OptionRow& row, const std::string& text, Value& value) {
    switch (row.kind) {
        case ValueKind::kWholeNumber:
            return ParseUnsigned(text, false, row.high, value.number) && value.number >= row.low;
        case ValueKind::kWindowId: return ParseUnsigned(text, true, ULONG_MAX, value.number) && value.number != 0;
        case ValueKind::kText: value.text = text; return true;
        case ValueKind::kSize: return ParseSize(text, row.low, row.high, value);
        case ValueKind::kEpisode: return FindName(kEpisodeNames, text, false, value.number);
        case ValueKind::kColour: return FindName(config::kColourNames, text, true, value.number);
        case ValueKind::kDate: return ParseDate(text, value.date);
        case ValueKind::kClock: {
            const std::optional<countdown::LocalTime> clock = countdown::ParseClock(text);
            if (clock) value.clock = *clock;
            return clock.has_value();
        }
        case ValueKind::kNone:
        case ValueKind::kOnOff: break;
    }
    return true;
}

// The run of an action, as RunKinds; 0 for those that run no scene.
unsigned RunKindOf(Action action) {
    switch (action) {
        case Action::Saver: return kOnScreen;
        case Action::Trace: return kTraceRun;
        case Action::Record: return kRecordRun;
        case Action::Idle: return kIdleRun;
        default: return 0;
    }
}

std::string RunsText(unsigned runs) {
    const struct {
        unsigned kind;
        const char* text;
    } kNames[] = {{kOnScreen, "the saver on a screen"},
                  {kTraceRun, "a --trace run without a window"},
                  {kRecordRun, "a --record run"},
                  {kIdleRun, "the --idle resident"}};
    std::vector<const char*> names;
    for (const auto& n : kNames)
        if (runs & n.kind) names.push_back(n.text);
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
        text += names[i];
    }
    return text;
}

ParseResult Fail(const std::string& message) {
    ParseResult result;
    result.ok = false;
    result.error = message;
    return result;
}

// The option value at arguments[i], or none when the line ends there or an
// option stands there instead: "--trace --frames 9" lacks its file name.
const std::string* ValueAt(const std::vector<std::string>& arguments, std::size_t i) {
    if (i >= arguments.size()) return nullptr;
    const std::string& text = arguments[i];
    if (LooksLikeOption(text) || FindOption(OptionName(text)).row) return nullptr;
    return &text;
}

// The rest of a line whose switch is not the saver's is not used, but a
// mistyped option in it is still an error.
std::string FirstUnknownOption(const std::vector<std::string>& arguments, std::size_t from) {
    for (std::size_t i = from; i < arguments.size(); ++i) {
        const Found found = FindOption(OptionName(arguments[i]));
        if (found.row && TakesValue(*found.row) && !AttachedValue(arguments[i]) && ValueAt(arguments, i + 1))
            ++i;
        else if (!found.row && LooksLikeOption(arguments[i]))
            return UnknownOption(arguments[i]);
    }
    return {};
}

std::string BuildUsage() {
    // Help texts start in one column; a longer option has its help below.
    constexpr std::size_t kColumn = 27;

    std::string usage = std::string("usage: ") + platform::kProgramName + " [/s | /p | /a | /c] [options]\n";
    usage += "  /s, -s, s          run the saver full screen\n"
             "  /c or nothing      open the configuration dialog\n"
             "  /p, /a             end at once (preview and password are not offered)\n"
             "options, with one leading dash or two (a value after a space or \"=\"):\n";
    for (const OptionEntry& entry : OptionEntries()) {
        if (!entry.heading.empty()) {
            usage += entry.heading + "\n";
            continue;
        }
        std::string left = "  ";
        if (!entry.alias.empty()) left += "-" + entry.alias + ", ";
        left += "--" + entry.name;
        if (entry.onOff) left += ", --no-" + entry.name;
        if (!entry.valueName.empty()) left += " " + entry.valueName;
        if (left.size() + 2 > kColumn)
            usage += left + "\n" + std::string(kColumn, ' ') + entry.help + "\n";
        else
            usage += left + std::string(kColumn - left.size(), ' ') + entry.help + "\n";
    }
    usage += "COLOUR is " + ColourNames() + ", any case.\n";
    return usage;
}

}  // namespace

RunMode RunModeFromSwitch(const std::string& firstArgument) {
    const std::string upper = UpperCase(firstArgument);
    for (const auto& row : kSwitches)
        if (upper == row.upperCase) return row.mode;
    return RunMode::Configure;
}

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    Request request;
    Options& options = request.options;

    const std::string first = arguments.empty() ? std::string() : arguments[0];
    std::size_t next = 1;
    switch (RunModeFromSwitch(first)) {
        case RunMode::Saver: options.action = Action::Saver; break;
        case RunMode::Preview:
        case RunMode::Password: options.action = Action::EndAtOnce; break;
        case RunMode::Configure:
            if (FindOption(OptionName(first)).row) {
                options.action = Action::Saver;
                next = 0;
            } else if (LooksLikeOption(first)) {
                return Fail(UnknownOption(first));
            } else {
                options.action = Action::Configure;
            }
            break;
    }
    if (options.action == Action::Configure || options.action == Action::EndAtOnce) {
        const std::string unknown = FirstUnknownOption(arguments, 1);
        if (!unknown.empty()) return Fail(unknown);
        ParseResult result;
        result.options = options;
        return result;
    }
    const bool firstIsOption = next == 0;

    std::vector<const OptionRow*> given;
    for (std::size_t i = next; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const Found found = FindOption(OptionName(argument));
        if (!found.row) {
            if (LooksLikeOption(argument)) return Fail(UnknownOption(argument));
            return Fail("\"" + argument + "\" is not an option");
        }
        const OptionRow& row = *found.row;
        Value value;
        value.number = found.on ? 1 : 0;
        const std::optional<std::string> attached = AttachedValue(argument);
        if (attached && !TakesValue(row))
            return Fail(WithoutAttachedValue(argument) + " takes no value, not \"" + *attached + "\"");
        if (TakesValue(row)) {
            const std::string* text = attached ? &*attached : ValueAt(arguments, i + 1);
            if (!text) return Fail("--" + std::string(row.name) + " needs " + row.valueName);
            if (!attached) ++i;
            if (row.kind == ValueKind::kText && text->empty())
                return Fail("--" + std::string(row.name) + " needs " + row.valueName + ", not an empty text");
            if (!ReadValue(row, *text, value))
                return Fail("--" + std::string(row.name) + " takes " + Expected(row) + ", not \"" + *text + "\"");
        }
        row.set(request, value);
        given.push_back(&row);
    }

    // The resident starts the full-screen saver itself; a window, a host's
    // window or a run without a display is not what it waits for.
    if (request.resident && !request.help && !request.version) {
        const char* other = request.root       ? "--root"
                            : request.windowId ? "--window-id"
                            : request.window   ? "--window"
                            : request.background ? "--background"
                            : request.trace    ? "--trace"
                            : request.record   ? "--record"
                                               : nullptr;
        if (other) return Fail(std::string("--idle and --resident start the full-screen saver: not with ") + other);
    }
    if ((options.lockAfterSeconds || options.lockCommand) && !request.resident && !request.help && !request.version)
        return Fail("--lock-after and --lock-command go with --idle or --resident");

    if (request.help) {
        options.action = Action::Help;
    } else if (request.version) {
        options.action = Action::Version;
    } else if (request.resident) {
        options.action = Action::Idle;
    } else if (request.record) {
        options.action = Action::Record;  // --trace then names the recorded run's trace
    } else if (request.trace && (!firstIsOption || request.root || request.windowId || request.window ||
                                 request.background)) {
        // "/s --trace FILE", or with a saver's window ("--root --trace FILE",
        // as a host runs it): the real run writes its trace.
    } else if (request.trace) {
        options.action = Action::Trace;
    }
    // An option this run would pass over is an error, as a mistyped one is.
    if (const unsigned run = RunKindOf(options.action)) {
        for (const OptionRow* row : given) {
            if (row->runs & run) continue;
            return Fail("--" + std::string(row->name) + " is not used by " + RunsText(run) + ": it is for " +
                        RunsText(row->runs));
        }
    }
    if (request.windowId)
        options.host = SaverHost::WindowId;
    else if (request.root)
        options.host = SaverHost::Root;
    else if (request.background)
        options.host = SaverHost::Background;
    else if (request.window)
        options.host = SaverHost::Window;

    ParseResult result;
    result.options = options;
    return result;
}

const char* UsageText() {
    static const std::string usage = BuildUsage();
    return usage.c_str();
}

std::vector<OptionEntry> OptionEntries() {
    std::vector<OptionEntry> entries;
    for (const OptionRow& row : kOptions) {
        OptionEntry entry;
        if (!row.name) {
            entry.heading = row.help;
            entries.push_back(entry);
            continue;
        }
        entry.name = row.name;
        if (row.alias) entry.alias = row.alias;
        entry.onOff = row.kind == ValueKind::kOnOff;
        if (TakesValue(row)) entry.valueName = row.valueName;
        entry.help = row.help;
        if (row.kind == ValueKind::kWholeNumber && row.high != kMany) entry.help += " (" + RangeText(row) + ")";
        if (row.kind == ValueKind::kEpisode) entry.help += " (" + NameList(kEpisodeNames) + ")";
        entries.push_back(entry);
    }
    return entries;
}

std::string ColourNames() { return NameList(config::kColourNames); }

}  // namespace shell
