#pragma once

#include <string>
#include <vector>

#include "shell/command_line.h"

namespace shell {

// The line of the page's text that the options take the place of: a roff
// comment, so that the text alone is a page too.
inline constexpr const char* kManualOptionsMark = ".\\\" The options, one entry each, from the program's table.";

// The manual page: its text with the options' list, made from the same
// table as the usage, in place of the line kManualOptionsMark. An option
// keeps its usage line's words and may have a longer note of the page's own
// below them.
std::string ManualPage(const std::string& pageText, const std::vector<OptionEntry>& entries);

// Names of the notes whose option is none of `entries`: the option went, its
// note stayed. The page is not made while there is one.
std::vector<std::string> NotesWithoutOption(const std::vector<OptionEntry>& entries);

}  // namespace shell
