#include "platform/session_bus/inhibit_cookies.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using platform::InhibitCookies;

TEST(InhibitCookies, EachInhibitHasItsOwnNonZeroCookie) {
    InhibitCookies cookies;
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 100; ++i) {
        const std::uint32_t cookie = cookies.Add(i % 2 ? ":1.7" : ":1.9", "player", "video");
        EXPECT_NE(cookie, 0u);
        EXPECT_TRUE(seen.insert(cookie).second) << cookie;
    }
    EXPECT_EQ(cookies.Held().size(), 100u);
}

// Only the client a cookie was given to gives it back; a cookie given back
// is not given back twice, and a cookie of a client that left is gone.
TEST(InhibitCookies, OnlyTheOwnerReleases) {
    InhibitCookies cookies;
    const std::uint32_t player = cookies.Add(":1.7", "player", "video");
    const std::uint32_t browser = cookies.Add(":1.9", "browser", "video");
    const std::uint32_t browserAgain = cookies.Add(":1.9", "browser", "second tab");

    EXPECT_EQ(cookies.Remove(player, ":1.9"), InhibitCookies::Release::kNotOwner);
    EXPECT_EQ(cookies.Held().count(player), 1u);
    EXPECT_EQ(cookies.Remove(player, ":1.7"), InhibitCookies::Release::kReleased);
    EXPECT_EQ(cookies.Remove(player, ":1.7"), InhibitCookies::Release::kUnknown);
    EXPECT_EQ(cookies.Remove(12345, ":1.7"), InhibitCookies::Release::kUnknown);

    EXPECT_EQ(cookies.RemoveOwner(":1.7"), 0);
    EXPECT_FALSE(cookies.Empty());
    EXPECT_EQ(cookies.RemoveOwner(":1.9"), 2);
    EXPECT_TRUE(cookies.Empty());
    EXPECT_EQ(cookies.Remove(browser, ":1.9"), InhibitCookies::Release::kUnknown);
    EXPECT_EQ(cookies.Remove(browserAgain, ":1.9"), InhibitCookies::Release::kUnknown);
}

}  // namespace
