#pragma once

#include <optional>
#include <string>
#include <vector>

#include "countdown/local_time.h"
#include "director/episode_on_demand.h"

namespace shell {

// What the first argument asks for, compared whole after upper-casing.
enum class RunMode { Saver, Configure, Preview, Password };

RunMode RunModeFromSwitch(const std::string& firstArgument);

// Where a saver run draws.
enum class SaverHost {
    FullScreen,  // the program's own full-screen window
    Window,      // an ordinary 1280 x 720 window, to try the saver out
    Root,        // the window named by $XSCREENSAVER_WINDOW, else the root window
    WindowId,    // a window given by its id
    Background,  // Wayland: under the windows of every output, over its wallpaper; no input taken
};

// A date as YYYY-MM-DD gives it: month 1..12, day 1..31 (a real date).
struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;

    bool operator==(const CalendarDate& other) const {
        return year == other.year && month == other.month && day == other.day;
    }
};

// What the whole command line asks for.
enum class Action { Saver, Configure, EndAtOnce, Trace, Record, Idle, Help, Version };

struct Options {
    Action action = Action::Configure;
    SaverHost host = SaverHost::FullScreen;
    unsigned long windowId = 0;
    long delayMicroseconds = 16667;  // 60 frames a second
    bool showFps = false;
    // --x11: /s and --window on X11 (XWayland) even where Wayland is there.
    bool forceX11 = false;
    // --sound / --no-sound: this run's sound, whatever the settings file says.
    std::optional<bool> sound;
    bool haveSeed = false;
    unsigned long seed = 0;
    std::string traceFile;
    long frames = 600;
    bool haveFrames = false;
    // --clock: every run's frames are stepped on a simulated clock from
    // here, one frame period a frame; none: the real local time (a run
    // without a window starts its simulated clock at it).
    std::optional<countdown::LocalTime> clock;
    std::string recordDir;
    int width = 1280;
    int height = 720;
    int every = 60;
    director::EpisodeOnDemand episode = director::EpisodeOnDemand::kNone;

    // Settings for this run only, in place of the settings file's; empty
    // when not given. Colours are indexes into config::kColourNames.
    std::optional<int> bodyColour;
    std::optional<int> headColour;
    std::optional<int> otherColour;
    std::optional<int> pictureDelay;  // seconds a picture stays
    std::optional<bool> externalPictures;
    std::optional<std::string> pictureDirectory;
    std::optional<bool> countdown;
    std::optional<CalendarDate> releaseDate;

    // The idle resident (Action::Idle): --idle SECONDS, or --resident for
    // the settings file's wait; the lock after the saver has run a time.
    std::optional<long> idleSeconds;
    std::optional<long> lockAfterSeconds;
    std::optional<std::string> lockCommand;
};

struct ParseResult {
    bool ok = true;
    Options options;
    std::string error;  // one line, when !ok
};

// The first argument is the screen-saver switch when it is one ("/S", "-S",
// "S", "/P", "/A" in any case); options may follow it. When it is none of the
// switches but one of the options, the options decide. Anything else opens the
// configuration dialog. After a switch other than the saver's the rest of the
// line is not used, but an argument there that looks like an option ("--..."
// or "-word") and is none is still refused, as it is everywhere.
ParseResult ParseCommandLine(const std::vector<std::string>& arguments);

// The usage, made from the same table as the parser.
const char* UsageText();

// One line of the options' list, from the parser's table, as the usage and
// the manual page both show it.
struct OptionEntry {
    std::string heading;    // not empty: a heading over the options below it
    std::string name;       // "window-id"
    std::string alias;      // "h", or empty
    bool onOff = false;     // --no-NAME too
    std::string valueName;  // "ID", or empty when the option takes no value
    std::string help;       // with the value's range where it has one
};

std::vector<OptionEntry> OptionEntries();

// What COLOUR may be, as the usage ends.
std::string ColourNames();

}  // namespace shell
