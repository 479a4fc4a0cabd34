#pragma once

#include <string>

namespace platform {

enum class MessageIcon { Information, Error };

// Shows a modal message box with an OK button; an error box is also written
// to stderr as "caption: text". In runs without a window
// (after UseConsoleMessages(true)) the box is written to stderr as one line,
// "caption: text", and the run goes on.
void MessageBox(const std::string& caption, const std::string& text,
                MessageIcon icon = MessageIcon::Error);

void UseConsoleMessages(bool console);
bool ConsoleMessages();

}  // namespace platform
