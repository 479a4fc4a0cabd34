#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "director/scene_director.h"
#include "tests/director/director_rig.h"

namespace director {
namespace {

bool IsBeep(const std::string& name) {
    return name == "BEEP1" || name == "BEEP2" || name == "BEEP3" || name == "BEEP4";
}

std::vector<std::string> Beeps(const std::vector<std::string>& played) {
    std::vector<std::string> beeps;
    for (const std::string& name : played) {
        if (IsBeep(name)) {
            beeps.push_back(name);
        }
    }
    return beeps;
}

// After 30 quiet seconds with no episode, a beep follows within a few frames
// (4 chances in 50 each frame), and the quiet count starts again from 0.
// Runs where an episode has begun by then are left out.
TEST(CuesTest, BeepsSoonAfterThirtyQuietSeconds) {
    int runs = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        DirectorRig rig(seed);
        const Scene& s = rig.director->GetScene();
        rig.StepUntil([](const Scene& t) { return t.quietSeconds > 30; }, 31 * 60 + 2);
        ASSERT_EQ(s.quietSeconds, 31);
        if (s.gunnerEpisode || s.rivalEpisode) {
            continue;
        }
        ++runs;
        EXPECT_TRUE(Beeps(rig.played).empty());
        const int frames = rig.StepUntil([](const Scene& t) { return t.quietSeconds == 0; }, 200);
        ASSERT_GT(frames, 0);
        const std::vector<std::string> beeps = Beeps(rig.played);
        ASSERT_EQ(beeps.size(), 1u);
        ASSERT_EQ(rig.director->LastCues().Count(), 1u);
        EXPECT_EQ(std::string(rig.director->LastCues()[0]), beeps[0]);
    }
    EXPECT_GE(runs, 40);
}

// With sound off nothing is ever played and the quiet seconds stay at 60.
TEST(CuesTest, SoundOffPlaysNothing) {
    DirectorRig rig(3, /*soundOn=*/false);
    for (int frame = 0; frame < 90 * 60; ++frame) {
        rig.Step();
        for (std::size_t i = 0; i < rig.director->LastCues().Count(); ++i)
            EXPECT_FALSE(rig.director->LastCues().ToPlay(i)) << rig.director->LastCues()[i];
    }
    EXPECT_EQ(rig.director->GetScene().quietSeconds, 60);
    EXPECT_TRUE(rig.played.empty());
}

// A cue that fails switches sound off: no later cue reaches the device, the
// trace still lists them, and the failed beep still resets the quiet count.
TEST(CuesTest, AFailedCueDisablesAllLaterCues) {
    DirectorRig rig(5);
    int attempts = 0;
    rig.cueResult = [&](const char*) {
        ++attempts;
        return false;
    };
    Scene& s = rig.MutableScene();
    s.quietSeconds = 31;
    rig.StepUntil([](const Scene& t) { return t.quietSeconds == 0; }, 200);
    EXPECT_EQ(attempts, 1);
    EXPECT_FALSE(s.soundOn);
    EXPECT_EQ(rig.director->LastCues().Count(), 1u);

    // A fall's clunk is still asked for, but not played.
    StandIdle(s);
    s.sceneState = kMovingAlone;
    s.stunned = true;
    s.stunCount = 6;
    s.stance = 1;
    bool clunkAsked = false;
    for (int frame = 0; frame < 20; ++frame) {
        rig.Step();
        for (std::size_t i = 0; i < rig.director->LastCues().Count(); ++i) {
            clunkAsked |= std::string(rig.director->LastCues()[i]) == "CLUNK";
        }
    }
    EXPECT_TRUE(clunkAsked);
    EXPECT_EQ(attempts, 1);
    EXPECT_FALSE(s.soundOn);
    EXPECT_EQ(s.quietSeconds, 0);  // no beep is even tried with sound off
}

// The episode cues are as subject to the rule as the beeps.
TEST(CuesTest, EpisodeCuesFollowTheSoundSwitch) {
    const std::uint32_t seed = SeedWhere([](Random& r) { return r.Below(7) == 6 && r.Below(100) == 0; });
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        DirectorRig rig(seed, soundOn);
        StandIdle(rig.MutableScene());
        rig.Step();
        ASSERT_TRUE(rig.director->GetScene().rivalEpisode);
        ASSERT_EQ(rig.director->LastCues().Count(), 1u);
        EXPECT_STREQ(rig.director->LastCues()[0], "RIVAL");
        EXPECT_EQ(rig.played, soundOn ? std::vector<std::string>{"RIVAL"}
                                            : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace director

namespace director {
namespace {

struct EpisodeSoundCase {
    const char* what;
    int choice;  // 5 gunners, 6 rival
    bool chatter;
};

// No beeps during either episode; the gunners chatter from kBandArrives once 10
// quiet seconds have passed. The quiet seconds carry over the episode's end,
// so the first beep comes within a few frames after it (the rival's end
// comes before the ambient sounds of its frame, so even in that frame).
TEST(CuesTest, EpisodesHaveTheirOwnAmbientSounds) {
    const EpisodeSoundCase cases[] = {
        {"gunner episode", 5, true},
        {"rival episode", 6, false},
    };
    for (const EpisodeSoundCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint32_t seed = SeedWhere(
            [&](Random& r) { return r.Below(7) == c.choice && r.Below(100) == 0; });
        DirectorRig rig(seed);
        Scene& s = rig.MutableScene();
        StandIdle(s);
        s.quietSeconds = 45;
        rig.Step();
        ASSERT_TRUE(s.gunnerEpisode || s.rivalEpisode);
        rig.played.clear();
        int chatter = 0;
        int chatterBeforeBand = 0;
        while ((s.gunnerEpisode || s.rivalEpisode) && rig.frames < 5000) {
            // Held quiet until the band arrives, so that any chatter
            // before it would show at once.
            if (c.chatter && s.gunnerStage < kBandArrives) {
                s.quietSeconds = 45;
            }
            rig.Step();
            const bool running = s.gunnerEpisode || s.rivalEpisode;
            for (std::size_t i = 0; i < rig.director->LastCues().Count(); ++i) {
                const std::string cue = rig.director->LastCues()[i];
                EXPECT_FALSE(running && IsBeep(cue)) << "frame " << rig.frames;
                if (cue.rfind("CHATTER", 0) == 0) {
                    ++chatter;
                    chatterBeforeBand += s.gunnerStage < kBandArrives;
                }
            }
        }
        ASSERT_FALSE(s.gunnerEpisode || s.rivalEpisode);
        EXPECT_EQ(chatter > 0, c.chatter);
        EXPECT_EQ(chatterBeforeBand, 0);
        if (!c.chatter) {
            if (s.quietSeconds != 0) {
                EXPECT_EQ(s.quietSeconds, 60);
                const int frames =
                    rig.StepUntil([](const Scene& t) { return t.quietSeconds == 0; }, 200);
                EXPECT_GT(frames, 0);
            }
            ASSERT_FALSE(rig.played.empty());
            EXPECT_TRUE(IsBeep(rig.played.back()));
        }
    }
}

}  // namespace
}  // namespace director
