/*
 * Keeps a table of inhibits by cookie number, released one at a time by the owner that added them
 * or all together for one owner.
 */
#include "platform/session_bus/inhibit_cookies.h"

namespace platform {

std::uint32_t InhibitCookies::Add(const std::string& owner, const std::string& application,
                                  const std::string& reason) {
    // The next free number after the last one given; 0 is skipped on wrapping.
    do {
        // If 1 is still held after wrapping, 0 and 1 are passed over and 2 is tried.
        ++last_;
    } while (last_ == 0 || held_.count(last_) != 0);
    held_[last_] = Inhibit{owner, application, reason};
    return last_;
}

InhibitCookies::Release InhibitCookies::Remove(std::uint32_t cookie, const std::string& caller) {
    const auto it = held_.find(cookie);
    if (it == held_.end()) return Release::kUnknown;
    // The entry stays held: another caller cannot end it.
    if (it->second.owner != caller) return Release::kNotOwner;
    held_.erase(it);
    return Release::kReleased;
}

int InhibitCookies::RemoveOwner(const std::string& owner) {
    int removed = 0;
    for (auto it = held_.begin(); it != held_.end();) {
        if (it->second.owner == owner) {
            // erase returns the next entry, so the iterator must not be advanced again.
            it = held_.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

}  // namespace platform
