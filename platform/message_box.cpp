#include "platform/message_box.h"

#include <cstdio>

#include <FL/Fl.H>
#include <FL/fl_ask.H>

namespace platform {

namespace {
bool consoleMessages = false;
}

void UseConsoleMessages(bool console) { consoleMessages = console; }
bool ConsoleMessages() { return consoleMessages; }

void MessageBox(const std::string& caption, const std::string& text, MessageIcon icon) {
    if (consoleMessages) {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        std::fflush(stderr);
        return;
    }
    // Errors also go to stderr, so that a report of a failed run carries them.
    if (icon == MessageIcon::Error) {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        std::fflush(stderr);
    }
    fl_message_title(caption.c_str());
    if (icon == MessageIcon::Error)
        fl_alert("%s", text.c_str());
    else
        fl_message("%s", text.c_str());
}

}  // namespace platform
