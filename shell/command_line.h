#pragma once

#include <optional>
#include <string>
#include <vector>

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
};

// What the whole command line asks for.
enum class Action { Saver, Configure, EndAtOnce, Trace, Record, Help, Version };

struct Options {
    Action action = Action::Configure;
    SaverHost host = SaverHost::FullScreen;
    unsigned long windowId = 0;
    long delayMicroseconds = 16667;  // 60 frames a second
    bool showFps = false;
    // --sound / --no-sound: this run's sound, whatever the settings file says.
    std::optional<bool> sound;
    bool haveSeed = false;
    unsigned long seed = 0;
    std::string traceFile;
    long frames = 600;
    bool haveFrames = false;
    std::string clock;  // "YYYY-MM-DD HH:MM:SS.hh"; empty = now
    std::string recordDir;
    int width = 1280;
    int height = 720;
    int every = 60;
    director::EpisodeOnDemand episode = director::EpisodeOnDemand::kNone;
};

struct ParseResult {
    bool ok = true;
    Options options;
    std::string error;  // one line, when !ok
};

// The first argument is the screen-saver switch when it is one ("/S", "-S",
// "S", "/P", "/A" in any case); options may follow it. When it is none of the
// switches but one of the options, the options decide. Anything else opens the
// configuration dialog, and then the rest of the line is not looked at.
ParseResult ParseCommandLine(const std::vector<std::string>& arguments);

const char* UsageText();

}  // namespace shell
