#pragma once

#include <optional>
#include <string>
#include <vector>

namespace shell {

// A command the user wrote (the lock command) as the words of its program
// and arguments, run without a shell: words are parted by spaces and tabs,
// and a part in single or double quotes keeps its blanks ('my locker' or
// "my locker"); nothing else is special: no variables, no globs, no
// escapes, no pipes. Nothing when a quote is left open or there is no word.
std::optional<std::vector<std::string>> SplitCommandWords(const std::string& command);

}  // namespace shell
