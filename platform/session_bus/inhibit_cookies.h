#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace platform {

// The inhibits held through org.freedesktop.ScreenSaver: each a cookie
// handed to one client, known by its unique bus name, which alone may give
// it back. Cookies are never 0 (callers take 0 for "no inhibit").
class InhibitCookies {
public:
    struct Inhibit {
        std::string owner;        // the client's unique bus name
        std::string application;  // as it named itself
        std::string reason;
    };
    enum class Release { kReleased, kNotOwner, kUnknown };

    std::uint32_t Add(const std::string& owner, const std::string& application, const std::string& reason);
    Release Remove(std::uint32_t cookie, const std::string& caller);
    // Drops every cookie of a client that left the bus; how many.
    int RemoveOwner(const std::string& owner);

    bool Empty() const { return held_.empty(); }
    const std::map<std::uint32_t, Inhibit>& Held() const { return held_; }

private:
    std::map<std::uint32_t, Inhibit> held_;
    std::uint32_t last_ = 0;
};

}  // namespace platform
