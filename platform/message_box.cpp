#include "platform/message_box.h"

#include <cstdio>

#include <FL/Fl.H>
#include <FL/fl_ask.H>

#include "platform/printable_text.h"

namespace platform {

namespace {

bool consoleMessages = false;

// One line of the log: a caption or text from outside (a file's name) can
// neither split it nor pass for another.
void LogLine(const std::string& caption, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", PrintableText(caption).c_str(), PrintableText(text).c_str());
    std::fflush(stderr);
}

}  // namespace

void UseConsoleMessages(bool console) { consoleMessages = console; }
bool ConsoleMessages() { return consoleMessages; }

void MessageBox(const std::string& caption, const std::string& text, MessageIcon icon) {
    if (consoleMessages) {
        LogLine(caption, text);
        return;
    }
    // Errors also go to stderr, so that a report of a failed run carries them.
    if (icon == MessageIcon::Error) LogLine(caption, text);
    fl_message_title(caption.c_str());
    if (icon == MessageIcon::Error)
        fl_alert("%s", text.c_str());
    else
        fl_message("%s", text.c_str());
}

}  // namespace platform
