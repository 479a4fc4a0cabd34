#include "shell/command_line.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace shell {

namespace {

std::string UpperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// "--name" and "-name" mean the same; returns "name", or "" for a non-option.
std::string OptionName(const std::string& argument) {
    if (argument.size() > 2 && argument[0] == '-' && argument[1] == '-') return argument.substr(2);
    if (argument.size() > 1 && argument[0] == '-') return argument.substr(1);
    return {};
}

bool TakesValue(const std::string& name) {
    static const char* const kWithValue[] = {"window-id", "delay", "seed",  "trace",
                                             "frames",    "clock", "record", "size", "every", "episode"};
    return std::any_of(std::begin(kWithValue), std::end(kWithValue),
                       [&](const char* n) { return name == n; });
}

bool IsKnownOption(const std::string& name) {
    static const char* const kFlags[] = {"root", "window", "fps", "sound", "no-sound", "help", "h", "version"};
    return TakesValue(name) || std::any_of(std::begin(kFlags), std::end(kFlags),
                                           [&](const char* n) { return name == n; });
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

bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    unsigned long w = 0, h = 0;
    if (!ParseUnsigned(text.substr(0, x), false, 16384, w) ||
        !ParseUnsigned(text.substr(x + 1), false, 16384, h) || w == 0 || h == 0)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

ParseResult Fail(const std::string& message) {
    ParseResult result;
    result.ok = false;
    result.error = message;
    return result;
}

}  // namespace

RunMode RunModeFromSwitch(const std::string& firstArgument) {
    const std::string upper = UpperCase(firstArgument);
    if (upper == "/S" || upper == "-S" || upper == "S") return RunMode::Saver;
    if (upper == "/P") return RunMode::Preview;
    if (upper == "/A") return RunMode::Password;
    return RunMode::Configure;
}

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    ParseResult result;
    Options& options = result.options;
    std::size_t next = 0;

    const std::string first = arguments.empty() ? std::string() : arguments[0];
    const bool firstIsOption = IsKnownOption(OptionName(first));
    if (!firstIsOption) {
        switch (RunModeFromSwitch(first)) {
            case RunMode::Saver: options.action = Action::Saver; break;
            case RunMode::Preview:
            case RunMode::Password: options.action = Action::EndAtOnce; return result;
            case RunMode::Configure: options.action = Action::Configure; return result;
        }
        next = 1;
    } else {
        options.action = Action::Saver;
    }

    bool wantTrace = false, wantRecord = false, wantHelp = false, wantVersion = false;
    bool haveWindowId = false, wantRoot = false, wantWindow = false;
    for (std::size_t i = next; i < arguments.size(); ++i) {
        const std::string name = OptionName(arguments[i]);
        if (!IsKnownOption(name)) return Fail("unknown option \"" + arguments[i] + "\"");
        std::string value;
        if (TakesValue(name)) {
            if (i + 1 >= arguments.size()) return Fail("option " + arguments[i] + " needs a value");
            value = arguments[++i];
        }
        unsigned long number = 0;
        if (name == "root") {
            wantRoot = true;
        } else if (name == "window") {
            wantWindow = true;
        } else if (name == "fps") {
            options.showFps = true;
        } else if (name == "sound" || name == "no-sound") {
            options.sound = name == "sound";
        } else if (name == "help" || name == "h") {
            wantHelp = true;
        } else if (name == "version") {
            wantVersion = true;
        } else if (name == "window-id") {
            if (!ParseUnsigned(value, true, ULONG_MAX, number) || number == 0)
                return Fail("--window-id takes a window id (hex 0x... or decimal), not \"" + value + "\"");
            options.windowId = number;
            haveWindowId = true;
        } else if (name == "delay") {
            if (!ParseUnsigned(value, false, 10'000'000, number))
                return Fail("--delay takes microseconds between frames (0 to 10000000), not \"" + value + "\"");
            options.delayMicroseconds = static_cast<long>(number);
        } else if (name == "seed") {
            if (!ParseUnsigned(value, false, 0xffffffffUL, number))
                return Fail("--seed takes a whole number 0 to 4294967295, not \"" + value + "\"");
            options.seed = number;
            options.haveSeed = true;
        } else if (name == "frames") {
            if (!ParseUnsigned(value, false, 1'000'000'000, number) || number == 0)
                return Fail("--frames takes a whole number of frames (1 or more), not \"" + value + "\"");
            options.frames = static_cast<long>(number);
            options.haveFrames = true;
        } else if (name == "every") {
            if (!ParseUnsigned(value, false, 1'000'000'000, number) || number == 0)
                return Fail("--every takes a whole number of frames (1 or more), not \"" + value + "\"");
            options.every = static_cast<int>(number);
        } else if (name == "size") {
            if (!ParseSize(value, options.width, options.height))
                return Fail("--size takes WIDTHxHEIGHT (1 to 16384 each), not \"" + value + "\"");
        } else if (name == "clock") {
            if (value.empty()) return Fail("--clock takes a time \"YYYY-MM-DD HH:MM:SS.hh\"");
            options.clock = value;
        } else if (name == "trace") {
            if (value.empty()) return Fail("--trace takes a file name");
            options.traceFile = value;
            wantTrace = true;
        } else if (name == "episode") {
            if (value == "gunner") {
                options.episode = director::EpisodeOnDemand::kGunner;
            } else if (value == "rival") {
                options.episode = director::EpisodeOnDemand::kRival;
            } else {
                return Fail("--episode takes gunner or rival, not \"" + value + "\"");
            }
        } else if (name == "record") {
            if (value.empty()) return Fail("--record takes a directory");
            options.recordDir = value;
            wantRecord = true;
        }
    }

    if (wantHelp) {
        options.action = Action::Help;
    } else if (wantVersion) {
        options.action = Action::Version;
    } else if (wantRecord) {
        options.action = Action::Record;  // --trace then names the recorded run's trace
    } else if (wantTrace && !firstIsOption && options.action == Action::Saver) {
        // "/s --trace FILE": the real run writes its trace.
    } else if (wantTrace) {
        options.action = Action::Trace;
    }
    if (haveWindowId)
        options.host = SaverHost::WindowId;
    else if (wantRoot)
        options.host = SaverHost::Root;
    else if (wantWindow)
        options.host = SaverHost::Window;
    return result;
}

const char* UsageText() {
    return "usage: kxorb-saver [/s | /p | /a | /c] [options]\n"
           "  /s, -s, s          run the saver full screen\n"
           "  /c or nothing      open the configuration dialog\n"
           "  /p, /a             end at once (preview and password are not offered)\n"
           "options:\n"
           "  --root             draw in $XSCREENSAVER_WINDOW (else the root window)\n"
           "  --window-id ID     draw in that window (hex 0x... or decimal)\n"
           "  --window           run in an ordinary 1280x720 window\n"
           "  --delay USEC       microseconds between frames (default 16667)\n"
           "  --fps              show frames per second\n"
           "  --sound, --no-sound  sound on or off for this run, whatever the settings say\n"
           "  --seed N           seed the random numbers with N instead of the clock\n"
           "  --trace FILE       step the scene without a window and write its state per frame\n"
           "  --frames N         frames of a --trace or --record run (default 600)\n"
           "  --clock TIME       start the simulated clock at \"YYYY-MM-DD HH:MM:SS.hh\"\n"
           "  --record DIR       render frames offscreen to DIR/frame-NNNNNN.png\n"
           "  --size WxH         size of recorded frames (default 1280x720)\n"
           "  --every K          write every K-th recorded frame (default 60)\n"
           "  --episode NAME     gunner or rival: start that episode at its first chance\n"
           "  -h, --help         print this and exit\n"
           "  --version          print the version and exit\n";
}

}  // namespace shell
