#include <gtest/gtest.h>

#include <string>

#include "director/episode_on_demand.h"
#include "director/scene_director.h"
#include "tests/director/director_rig.h"

namespace director {
namespace {

constexpr int kChoosing = 0;

struct Watched {
    EpisodeOnDemand asked;
    int choice;  // the choice of the choosing state that starts the watched episode
    bool gunner;
};

bool Running(const Scene& s, bool gunner) { return gunner ? s.gunnerEpisode : s.rivalEpisode; }

// Both choices 5 and 6 need no episode running and no gunner stage.
bool CouldStart(const Scene& s) { return !s.rivalEpisode && s.gunnerStage == kNoGunners && !s.gunnerEpisode; }

// Whether the frame about to be stepped will start the episode by the rules,
// read from a copy of the scene's random numbers: while the episode is owed,
// the first choosing frame in which it could start starts it, whatever the
// choice drawn; otherwise the choice must be its own and then its one chance
// in 100 must come up.
bool StartsNow(SceneDirector& director, const Watched& w, bool owed, bool& couldStart) {
    const Scene& s = director.GetScene();
    couldStart = false;
    if (s.sceneState != kChoosing || !CouldStart(s)) return false;
    if (owed) {
        couldStart = true;
        return true;
    }
    Random peek = director.SceneRandom();
    if (peek.Below(7) != w.choice) return false;
    couldStart = true;
    return peek.Below(100) == 0;
}

TEST(EpisodeOnDemandTest, FirstChoiceInWhichTheEpisodeCouldStartStartsItThenTheyAreRareAgain) {
    const Watched kWatched[] = {
        {EpisodeOnDemand::kGunner, 5, true},
        {EpisodeOnDemand::kRival, 6, false},
        {EpisodeOnDemand::kNone, 5, true},  // never owed: only the one chance in 100
        {EpisodeOnDemand::kNone, 6, false},
    };
    for (const Watched& w : kWatched) {
        for (std::uint32_t seed : {1u, 2u, 3u, 77u}) {
            SCOPED_TRACE(testing::Message() << (w.gunner ? "gunner" : "rival") << " episode, "
                                            << (w.asked == EpisodeOnDemand::kNone ? "not asked for" : "asked for")
                                            << ", seed " << seed);
            DirectorRig rig(seed, RigSettings(), w.asked);
            SceneDirector& director = *rig.director;
            bool owed = w.asked != EpisodeOnDemand::kNone;
            int started = 0, chances = 0;
            long long firstStart = -1, ended = -1;
            for (long long frame = 1; frame <= 20000; ++frame) {
                bool couldStart = false;
                const bool starts = StartsNow(director, w, owed, couldStart);
                const bool before = Running(director.GetScene(), w.gunner);
                rig.Step();
                const Scene& s = director.GetScene();
                const bool after = Running(s, w.gunner);
                chances += couldStart;
                ASSERT_EQ(!before && after, starts) << "frame " << frame;
                if (starts) {
                    ++started;
                    owed = false;
                    if (firstStart < 0) firstStart = frame;
                    if (w.gunner) {
                        EXPECT_EQ(s.gunnerStage, kGunnerShoots);
                    } else {
                        EXPECT_EQ(s.rivalStage, kRivalWalksIn);
                    }
                }
                if (before && !after && ended < 0) {
                    ended = frame;
                    // resetScene: the robot walks in again.
                    EXPECT_EQ(s.sceneState, kMovingAlone);
                    EXPECT_TRUE(s.walkingIn);
                    EXPECT_EQ(s.walkOffset, -2.0f);
                    EXPECT_EQ(s.heading, 90.0f);
                }
            }
            // Every frame above started the episode exactly when the rule
            // says: at the first chance while it was owed, and afterwards
            // (or when not asked for) only on the one chance in 100.
            if (w.asked != EpisodeOnDemand::kNone) {
                ASSERT_GT(firstStart, 0) << "the episode came";
                // The first choice comes once the robot has walked in and
                // turned, a second into the run.
                EXPECT_LT(firstStart, 120) << "it came at the first choice";
                EXPECT_GT(ended, firstStart) << "and ran to its end";
                EXPECT_GE(chances, started);
            }
        }
    }
}

}  // namespace
}  // namespace director
