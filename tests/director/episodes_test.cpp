#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "director/gunner_episode.h"
#include "director/scene_director.h"
#include "tests/director/director_rig.h"

namespace director {
namespace {

struct Heard {
    long long frame;
    std::string cue;
};

// Runs an episode started by choice (5 gunners, 6 rival) from the idle robot
// to its resetScene, keeping the stages in order of appearance, the cues with
// their frames and a check run after every frame.
template <typename Check>
void RunEpisode(int choice, std::vector<int>& stages, std::vector<Heard>& heard, Check check) {
    const std::uint32_t seed =
        SeedWhere([&](Random& r) { return r.Below(7) == choice && r.Below(100) == 0; });
    DirectorRig rig(seed);
    StandIdle(rig.MutableScene());
    const Scene& s = rig.director->GetScene();
    for (int frame = 0; frame < 5000; ++frame) {
        rig.Step();
        for (std::size_t i = 0; i < rig.director->LastCues().Count(); ++i) {
            heard.push_back({rig.frames, rig.director->LastCues()[i]});
        }
        const bool gunner = choice == 5;
        const int stage = gunner ? s.gunnerStage : s.rivalStage;
        if (stages.empty() || stages.back() != stage) {
            stages.push_back(stage);
        }
        check(s, rig.frames);
        if (gunner ? stage == kNoGunners : stage == kNoRival) {
            EXPECT_EQ(s.sceneState, kMovingAlone);
            EXPECT_TRUE(s.walkingIn);
            return;
        }
    }
    ADD_FAILURE() << "the episode did not end";
}

long long FirstFrame(const std::vector<Heard>& heard, const std::string& cue) {
    for (const Heard& h : heard) {
        if (h.cue == cue) {
            return h.frame;
        }
    }
    return -1;
}

TEST(GunnerEpisodeTest, StunsHoistsAndStartsOver) {
    std::vector<int> stages;
    std::vector<Heard> heard;
    long long shotFrame = -1;
    float liftAsBandTurnsAway = -1;
    long long bandArrivesFrame = -1;
    long long tubeDownFrame = -1;
    RunEpisode(5, stages, heard, [&](const Scene& s, long long frame) {
        if (s.gunnerStage == kBandArrives && bandArrivesFrame < 0) {
            bandArrivesFrame = frame;
            for (const FigureState& g : s.gunners) {
                EXPECT_TRUE(g.bobbing);
                EXPECT_EQ(g.activeArm, -1);
                EXPECT_TRUE(g.walking);
                EXPECT_EQ(g.distance, -3.5f);
            }
        }
        if (s.hoistDrop >= 1 && tubeDownFrame < 0) {
            tubeDownFrame = frame;
        }
        if (s.stunned && shotFrame < 0) {
            shotFrame = frame;
        }
        if (s.gunnerStage == kBandTurnsAway && liftAsBandTurnsAway < 0) {
            liftAsBandTurnsAway = s.lift;
        }
        if (s.gunnerStage >= kGunnerTurnsAway && s.gunnerStage <= kBandArrives) {
            EXPECT_EQ(s.topple, 1) << "the first gunner's stage ends only with the robot down";
        }
    });
    EXPECT_EQ(stages, (std::vector<int>{kGunnerShoots, kGunnerTurnsAway, kGunnerLeaves, kBandArrives,
                                        kRobotHoisted, kBandTurnsAway, kBandLeaves, kNoGunners}));
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard[0].cue, "CHATTER1");
    // The four records of the first gunner's stage (kGunnerShoots) arrive
    // together after 79 walking frames, the first of them the start's own
    // frame.
    int shots = 0;
    for (const Heard& h : heard) {
        if (h.cue == "SHOOT") {
            ++shots;
            EXPECT_EQ(h.frame, heard[0].frame + 78);
        }
    }
    EXPECT_EQ(shots, 4);
    EXPECT_GT(shotFrame, heard[0].frame + 78);
    EXPECT_GT(FirstFrame(heard, "CLUNK"), shotFrame);
    EXPECT_NEAR(liftAsBandTurnsAway, 3.1f, 1e-5f);
    // The tube comes down by 0.025 a frame (0.00625 per gunner record).
    EXPECT_EQ(tubeDownFrame - bandArrivesFrame, 40);
}

// initGunners draws new scale factors per gunner and axis, in 1.2..1.6.
TEST(GunnerEpisodeTest, DrawsScalesPerGunnerAndAxis) {
    Scene s;
    Random random(21);
    for (int stage : {kGunnerShoots, kBandArrives}) {
        SCOPED_TRACE(testing::Message() << "stage " << stage);
        s.gunnerStage = stage;
        initGunners(s, random);
        int distinct = 0;
        for (const FigureState& g : s.gunners) {
            for (float f : g.scale) {
                EXPECT_GE(f, 1.2f - 1e-6f);
                EXPECT_LE(f, 1.6f + 1e-6f);
                distinct += f != s.gunners[0].scale[0];
            }
            EXPECT_TRUE(g.walking);
            EXPECT_EQ(g.distance, stage == kBandArrives ? -3.5f : -2.0f);
        }
        EXPECT_GT(distinct, 0);
    }
    EXPECT_EQ(s.gunners[1].placeAngle, -57);
}

TEST(RivalEpisodeTest, CutsTheRobotAndStartsOver) {
    std::vector<int> stages;
    std::vector<Heard> heard;
    bool facedBeforeStroke = false;
    int cutFramesWithTwoDraws = 0;
    int cutFrames = 0;
    long long flyFrame = -1;
    RunEpisode(6, stages, heard, [&](const Scene& s, long long frame) {
        if (s.rivalStage == kHalvesFlyApart && flyFrame < 0) {
            flyFrame = frame;
        }
        if (s.rivalStage == kStroke && !facedBeforeStroke) {
            facedBeforeStroke = s.duelFacing == 2 && s.heading == 45 && s.stance > 0;
        }
        if (s.sceneState == kRobotCut) {
            ++cutFrames;
            cutFramesWithTwoDraws += s.robotDrawCalls == 2;
            EXPECT_FALSE(s.headTurning);
        }
    });
    // kRivalRaisesArm turns into kHalvesFlyApart within the frame that
    // reaches it (the duel step comes before the rival step).
    EXPECT_EQ(stages, (std::vector<int>{kRivalWalksIn, kBladeOut, kStroke, kRobotCutDown, kHalvesFlyApart,
                                        kRivalTurnsAway, kRivalWalksOff, kRivalGone, kNoRival}));
    EXPECT_TRUE(facedBeforeStroke);
    EXPECT_GT(cutFrames, 0);
    EXPECT_EQ(cutFramesWithTwoDraws, cutFrames);

    std::vector<std::string> order;
    for (const Heard& h : heard) {
        order.push_back(h.cue);
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"RIVAL", "SABREON", "CUT", "CLUNK", "SABREOFF"}));
    // The blade goes in at the third second after the halves are down.
    const double gap = (FirstFrame(heard, "SABREOFF") - FirstFrame(heard, "CLUNK")) / 60.0;
    EXPECT_GT(gap, 2.0);
    EXPECT_LE(gap, 3.05);
    // And the episode moves on at the seventh.
    const double pause = (flyFrame - FirstFrame(heard, "CLUNK")) / 60.0;
    EXPECT_GT(pause, 6.0);
    EXPECT_LE(pause, 7.05);
}

}  // namespace
}  // namespace director
