#include "director/second_tick.h"

#include <gtest/gtest.h>

namespace director {
namespace {

// Each second of the clock: the picture seconds count only while a picture
// is shown (not while it fades), the duel seconds only in the duel, the
// quiet seconds always, held at their limit.
TEST(SecondTickTest, CountsEachCounterInItsOwnStates) {
    const struct {
        const char* what;
        int sceneState;
        int quietSeconds;
        int pictureAfter, quietAfter, duelAfter;
    } kCases[] = {
        {"showing a picture", kShowPicture, 0, 1, 1, 0},
        {"fading it out", kFadeOut, 5, 0, 6, 0},
        {"the duel", kRobotCut, 5, 0, 6, 1},
        {"quiet seconds held at their limit", kChoosing, kQuietSecondsLimit, 0, kQuietSecondsLimit, 0},
        {"quiet seconds reach their limit", kChoosing, kQuietSecondsLimit - 1, 0, kQuietSecondsLimit, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        Scene s;
        s.sceneState = c.sceneState;
        s.quietSeconds = c.quietSeconds;
        TickSeconds(s);
        EXPECT_EQ(s.pictureSeconds, c.pictureAfter);
        EXPECT_EQ(s.quietSeconds, c.quietAfter);
        EXPECT_EQ(s.duelSeconds, c.duelAfter);
    }
}

}  // namespace
}  // namespace director
