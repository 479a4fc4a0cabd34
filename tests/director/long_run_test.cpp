#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/director/director_rig.h"
#include "director/scene_director.h"

namespace director {
namespace {

constexpr long long kFrames = 1000000;
constexpr int kFramesPerSecond = 60;

bool Finite(const FigureState& f) {
    const float values[] = {f.placeAngle, f.facingTarget, f.distance, f.aimAngle, f.speed,
                            f.distanceTarget, f.aimStep, f.aimTarget, f.turnStep, f.armRaise,
                            f.armStep, f.facing, f.waddleStep, f.shotProgress, f.scale[0],
                            f.scale[1], f.scale[2]};
    for (float v : values) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

bool Finite(const Scene& s) {
    const float values[] = {s.pictureFade, s.pictureTilt, s.heading, s.headingTarget,
                            s.headingStep, s.walkOffset, s.walkSpeed, s.headTurn,
                            s.headTurnTarget, s.headTurnStep, s.stance, s.stanceStep,
                            s.topple, s.toppleStep, s.lift, s.hoistDrop, s.splitApart,
                            s.splitStep, s.bladeLength, s.bladeStep, s.robot.stunPhase};
    for (float v : values) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    for (const FigureState& g : s.gunners) {
        if (!Finite(g)) {
            return false;
        }
    }
    return Finite(s.rival);
}

// The longest each state may last, in frames at 60 a second with a 20-second
// picture hold: a picture state by its seconds, the placing and moving
// states by the longest turn (715 degrees at 5 a frame) and a stance change,
// the cut robot by the duel's seven seconds and the rival's walk off.
// Choosing ends with the first choice that acts, at least 1 in 7 each frame.
int LongestStay(int state) {
    switch (state) {
        case kChoosing: return 300;
        case kLoadPicture: return 1;
        case kShowPicture: return 21 * kFramesPerSecond + 2;
        case kFadeOut: return 42;
        case kRobotCut: return 8 * kFramesPerSecond + 300;
        default: return 160;
    }
}

struct LongRunCase {
    const char* what;
    bool sound;
    bool externalPictures;
};

// A long run never produces a NaN or an infinity, never stays in a state
// longer than it may, ends every episode it starts, and visits every state
// and every choice.
TEST(LongRunTest, VisitsEveryStateAndChoiceWithinTheirLimits) {
    const LongRunCase cases[] = {
        {"sound off, built-in pictures", false, false},
        {"sound on, external pictures", true, true},
    };
    for (const LongRunCase& c : cases) {
        SCOPED_TRACE(c.what);
        config::Settings settings;
        settings.sound = c.sound;
        settings.usePics = c.externalPictures;
        DirectorRig rig(2024, settings);
        rig.pictures.fileCount = c.externalPictures ? 20 : 0;
        rig.clock = countdown::SimulatedClock(countdown::LocalTime{2024, 2, 28, 23, 0, 0, 0});
        long long played = 0;
        rig.cueResult = [&](const char*) {
            ++played;
            return true;
        };
        const Scene& s = rig.GetScene();

        bool visited[kRobotCut + 1] = {};
        int state = s.sceneState;
        long long stay = 0;
        long long episodeFrames = 0;
        int episodes = 0;
        int externalShown = 0;
        for (long long frame = 1; frame <= kFrames; ++frame) {
            ASSERT_EQ(rig.Step(), FrameEnd::kDone) << "frame " << frame;
            ASSERT_TRUE(Finite(s)) << "frame " << frame;
            ASSERT_GE(s.sceneState, kChoosing);
            ASSERT_LE(s.sceneState, kRobotCut);
            ASSERT_NE(s.sceneState, 9);  // no state has the number
            visited[s.sceneState] = true;
            const bool inEpisode = s.gunnerEpisode || s.rivalEpisode;
            // resetScene at an episode's end starts the walk-in afresh in
            // kMovingAlone, which the robot may have been in already.
            const bool restarted = episodeFrames > 0 && !inEpisode;
            if (s.sceneState == state && !restarted) {
                ASSERT_LT(++stay, LongestStay(state) + 1)
                    << "state " << state << " at frame " << frame;
            } else {
                state = s.sceneState;
                stay = 1;
                externalShown += state == kShowPicture && s.CurrentPicture == kExternalPicture;
            }
            ASSERT_FALSE(s.gunnerEpisode && s.rivalEpisode) << "frame " << frame;
            if (inEpisode) {
                episodes += episodeFrames == 0;
                ASSERT_LT(++episodeFrames, 3000) << "frame " << frame;
            } else {
                episodeFrames = 0;
            }
            ASSERT_EQ(s.robotDrawCalls, s.sceneState == kRobotCut ? 2 : 1);
            ASSERT_GE(s.quietSeconds, 0);
            ASSERT_LE(s.quietSeconds, 60);
        }
        for (int v : {kChoosing, kLoadPicture, kShowPicture, kFadeOut, kMovingAlone, kPlacingForPicture,
                      kStanceDownForPicture, kTurningForPicture, kStanceUpForPicture, kRobotCut}) {
            EXPECT_TRUE(visited[v]) << "state " << v;
        }
        for (int choice = 0; choice < 7; ++choice) {
            EXPECT_GT(rig.director->ChoicesTaken(choice), 0) << "choice " << choice;
        }
        EXPECT_GT(episodes, 2);
        EXPECT_EQ(externalShown > 0, c.externalPictures);
        EXPECT_EQ(s.soundOn, c.sound);
        EXPECT_EQ(played > 0, c.sound);
    }
}

}  // namespace
}  // namespace director
