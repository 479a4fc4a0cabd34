#pragma once

#include <functional>
#include <string>

namespace dialog {

// `text` as it stands when `width` says it fits in `maxWidth`; otherwise its
// start and end with "…" between them, as much of both as fits (the start
// gets the odd character), cut only between UTF-8 characters. When not even
// "…" fits, "…" all the same.
std::string ShortenInTheMiddle(const std::string& text, double maxWidth,
                               const std::function<double(const std::string&)>& width);

}  // namespace dialog
