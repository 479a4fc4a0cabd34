#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dialog {

// The year field's text after `inserted` is typed or pasted over the
// selection from `mark` to `position` (the cursor alone when they are the
// same), or nothing when the field refuses it: a character that is not a
// decimal digit, or more than its four places. A refused insertion leaves
// the text, the selection and the cursor as they were.
std::optional<std::string> YearAfterInsert(std::string_view text, int position, int mark,
                                           std::string_view inserted);

// Whether OK may not save the year: it is empty, or the user has typed in it
// and it holds fewer than four places.
bool YearUnfinished(std::string_view text, bool edited);

}  // namespace dialog
