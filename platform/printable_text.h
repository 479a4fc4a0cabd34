#pragma once

#include <string>
#include <string_view>

namespace platform {

// Text from outside (a file name above all) made fit for one line of a log:
// control bytes, DEL and bytes that are not UTF-8 are written as \xHH, the
// usual controls as \n, \r and \t, and the backslash itself as \\, so that a
// name can neither split its line nor pass for another line or name. Valid
// UTF-8 stays as it is.
std::string PrintableText(std::string_view text);

}  // namespace platform
