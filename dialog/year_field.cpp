/*
 * Works out the year field's text after an edit and whether it may be saved; nothing is kept
 * between calls.
 */
#include "dialog/year_field.h"

#include <algorithm>

#include "config/settings.h"

namespace dialog {

std::optional<std::string> YearAfterInsert(std::string_view text, int position, int mark,
                                           std::string_view inserted) {
    const bool digits =
        std::all_of(inserted.begin(), inserted.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) return std::nullopt;
    const int size = static_cast<int>(text.size());
    // The cursor may lie on either side of the mark: "1987" with position 3, mark 1 and "0"
    // inserted keeps "1" and "7", giving "107".
    const std::size_t from = static_cast<std::size_t>(std::clamp(std::min(position, mark), 0, size));
    const std::size_t to = static_cast<std::size_t>(std::clamp(std::max(position, mark), 0, size));
    std::string result(text.substr(0, from));
    result += inserted;
    result += text.substr(to);
    if (result.size() > config::kRelYearPlaces) return std::nullopt;
    return result;
}

bool YearUnfinished(std::string_view text, bool edited) {
    // A short year the user hasn't touched passes.
    return text.empty() || (edited && text.size() < config::kRelYearPlaces);
}

}  // namespace dialog
