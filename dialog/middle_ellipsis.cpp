#include "dialog/middle_ellipsis.h"

#include <vector>

namespace dialog {

namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";  // U+2026

// Byte offsets where each UTF-8 character starts, and the text's end.
std::vector<std::size_t> CharacterStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    starts.push_back(text.size());
    return starts;
}

}  // namespace

std::string ShortenInTheMiddle(const std::string& text, double maxWidth,
                               const std::function<double(const std::string&)>& width) {
    if (width(text) <= maxWidth) return text;
    const std::vector<std::size_t> starts = CharacterStarts(text);
    const int characters = static_cast<int>(starts.size()) - 1;
    const auto keeping = [&](int kept) {
        const int head = (kept + 1) / 2;
        const int tail = kept / 2;
        return text.substr(0, starts[head]) + kEllipsis +
               text.substr(starts[characters - tail]);
    };
    // The widest cut that fits: the width grows with the characters kept.
    int low = 0, high = characters - 1;
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (width(keeping(mid)) <= maxWidth)
            low = mid;
        else
            high = mid - 1;
    }
    return keeping(low);
}

}  // namespace dialog
