#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "director/picture_placement.h"
#include "director/scene_director.h"
#include "tests/director/director_rig.h"

namespace director {
namespace {

// A picture ready to load, the robot idle in front of it.
void ReadyToLoad(Scene& s, int style) {
    StandIdle(s);
    s.sceneState = kLoadPicture;
    s.CurrentPicture = style == kOutlineStyle ? 36 : 12;  // a face, or a general picture
    s.PictureStyle = style;
}

struct HoldCase {
    int pictDelay;
    int startHundredths;
};

// The hold counts whole seconds of the clock from the moment the picture
// state begins, fade-in included: between PictDelay and PictDelay + 1
// seconds, whatever the phase of the clock, give or take one frame. (The
// run's first frame always counts as a new second, so the picture comes
// after one frame of walking in.)
TEST(SceneStatesTest, ShowsAPictureForItsDelayInSeconds) {
    const HoldCase cases[] = {
        {5, 0}, {5, 1}, {5, 50}, {5, 99}, {20, 37}, {60, 0}, {60, 2}, {60, 98},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "PictDelay " << c.pictDelay << ", clock at ."
                                        << c.startHundredths);
        config::Settings settings = RigSettings();
        settings.pictDelay = c.pictDelay;
        DirectorRig rig(1, settings);
        rig.clock = countdown::SimulatedClock(
            countdown::LocalTime{2024, 6, 1, 12, 0, 0, c.startHundredths});
        rig.Step();
        ReadyToLoad(rig.MutableScene(), kWavingSheetStyle);
        rig.Step();
        ASSERT_EQ(rig.director->GetScene().sceneState, kShowPicture);
        const int shown = rig.StepUntil([](const Scene& s) { return s.sceneState != kShowPicture; }, 4000);
        ASSERT_GT(shown, 0);
        EXPECT_EQ(rig.director->GetScene().sceneState, kFadeOut);
        EXPECT_EQ(rig.director->GetScene().pictureSeconds, 0);
        const double seconds = shown * DirectorRig::kFrameMicros / 1e6;
        const double frame = DirectorRig::kFrameMicros / 1e6;
        EXPECT_GE(seconds, c.pictDelay - frame);
        EXPECT_LE(seconds, c.pictDelay + 1 + frame);
    }
}

// Fade-in by 0.025 a frame to exactly 1; a traced picture (kOutlineStyle)
// also tilts by 0.05 to exactly 1. The fade-out takes about 40 frames and
// ends at exactly 0.
TEST(SceneStatesTest, FadesThePictureInAndOut) {
    for (int style : {kWavingSheetStyle, kOutlineStyle, kScanStyle}) {
        SCOPED_TRACE(testing::Message() << "style " << style);
        config::Settings settings = RigSettings();
        settings.pictDelay = 5;
        DirectorRig rig(1, settings);
        ReadyToLoad(rig.MutableScene(), style);
        const Scene& s = rig.director->GetScene();
        rig.Step();
        const int fadeIn = rig.StepUntil([](const Scene& t) { return t.pictureFade == 1; }, 100);
        EXPECT_GE(fadeIn, 38);
        EXPECT_LE(fadeIn, 41);
        EXPECT_EQ(s.pictureTilt, style == kOutlineStyle ? 1.0f : 0.0f);

        rig.StepUntil([](const Scene& t) { return t.sceneState == kFadeOut; }, 1000);
        const int fadeOut = rig.StepUntil([](const Scene& t) { return t.sceneState != kFadeOut; }, 100);
        EXPECT_GE(fadeOut, 40);
        EXPECT_LE(fadeOut, 42);
        EXPECT_EQ(s.sceneState, kChoosing);
        EXPECT_EQ(s.pictureFade, 0);
        EXPECT_EQ(s.pictureTilt, 0);
    }
}

enum class Episode { kNone, kGunner, kRival };

struct ChoiceCase {
    Episode episode;
    int choice;  // r mod 7
    bool acts;
    int stateAfter;  // or kAnyPlacingState
};

// Any of the states that place the robot for a picture, kPlacingForPicture
// to kStanceUpForPicture.
constexpr int kAnyPlacingState = -1;

const char* Name(Episode e) {
    return e == Episode::kNone ? "no episode" : e == Episode::kGunner ? "gunner" : "rival";
}

// Which choices act in each episode: no pictures during either, only head
// turns and (at low stance) body turns during the gunners, only head turns
// during the rival, and never a second episode. Angles start off the 5-degree
// grid so that no turn can end within the frame.
TEST(SceneStatesTest, ChoicesAreBarredDuringEpisodes) {
    const ChoiceCase cases[] = {
        {Episode::kNone, 0, true, kAnyPlacingState},
        {Episode::kNone, 1, true, kMovingAlone},
        {Episode::kNone, 2, true, kMovingAlone},
        {Episode::kNone, 3, true, kMovingAlone},
        {Episode::kNone, 4, true, kMovingAlone},
        {Episode::kNone, 5, true, kChoosing},
        {Episode::kNone, 6, true, kChoosing},
        {Episode::kGunner, 0, false, kChoosing},
        {Episode::kGunner, 1, true, kMovingAlone},
        {Episode::kGunner, 2, true, kMovingAlone},
        {Episode::kGunner, 3, false, kChoosing},
        {Episode::kGunner, 4, false, kChoosing},
        {Episode::kGunner, 5, false, kChoosing},
        {Episode::kGunner, 6, false, kChoosing},
        {Episode::kRival, 0, false, kChoosing},
        {Episode::kRival, 1, true, kMovingAlone},
        {Episode::kRival, 2, false, kChoosing},
        {Episode::kRival, 3, false, kChoosing},
        {Episode::kRival, 4, true, kChoosing},
        {Episode::kRival, 5, false, kChoosing},
        {Episode::kRival, 6, false, kChoosing},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << Name(c.episode) << ", choice " << c.choice);
        // For choices 5 and 6 the episode's own 1-in-100 draw comes up too.
        const std::uint32_t seed = SeedWhere([&](Random& r) {
            return r.Below(7) == c.choice && (c.choice < 5 || r.Below(100) == 0);
        });
        DirectorRig rig(seed);
        Scene& s = rig.MutableScene();
        StandIdle(s);
        s.heading = 2.5f;
        s.headingTarget = 2.5f;
        s.headTurn = 2.5f;
        s.headTurnTarget = 2.5f;
        if (c.episode == Episode::kGunner) {
            s.gunnerEpisode = true;
            s.gunnerStage = kGunnerShoots;
        } else if (c.episode == Episode::kRival) {
            s.rivalEpisode = true;
            s.rivalStage = kBladeOut;
        }
        const bool gunnersBefore = s.gunnerEpisode;
        const bool rivalBefore = s.rivalEpisode;
        rig.Step();
        EXPECT_EQ(rig.director->ChoicesTaken(c.choice), c.acts ? 1 : 0);
        if (c.stateAfter == kAnyPlacingState) {
            EXPECT_GE(s.sceneState, kPlacingForPicture);
            EXPECT_LE(s.sceneState, kStanceUpForPicture);
        } else {
            EXPECT_EQ(s.sceneState, c.stateAfter);
        }
        EXPECT_EQ(s.gunnerEpisode, gunnersBefore || (c.choice == 5 && c.acts));
        EXPECT_EQ(s.rivalEpisode, rivalBefore || (c.choice == 6 && c.acts));
        // Everything that acts sets the robot moving, except the gunners'
        // start; the rival's start has the robot turn to face it.
        const bool moving = s.turning || s.headTurning || s.stanceChanging;
        EXPECT_EQ(moving, c.acts && c.choice != 5);
    }
}

struct FlipCase {
    float stance;
    float stepBefore;
    float stepAfter;
};

// The stance flip goes from 0 to 1 or from 1 to 0; a stance between keeps
// the direction it had.
TEST(SceneStatesTest, StanceFlipGoesToTheOtherStance) {
    const FlipCase cases[] = {{0, -0.1f, 0.1f}, {1, 0.1f, -0.1f}, {0.4f, -0.1f, -0.1f}};
    const std::uint32_t seed = SeedWhere([](Random& r) { return r.Below(7) == 3; });
    for (const FlipCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stance " << c.stance);
        DirectorRig rig(seed);
        Scene& s = rig.MutableScene();
        StandIdle(s);
        s.stance = c.stance;
        s.stanceStep = c.stepBefore;
        rig.Step();
        EXPECT_TRUE(s.stanceChanging);
        EXPECT_EQ(s.stanceStep, c.stepAfter);
        EXPECT_EQ(s.stance, c.stance + c.stepAfter);
    }
}

struct PlaceCase {
    const char* what;
    int style;
    float stance;
    float heading;
    float headTurn;
    int pictureHeading;
    int state;
    bool turning;
    float headingTarget;  // when turning
    bool headTurning;
    float headTurnTarget;  // when headTurning
    bool stanceDown;
};

TEST(SceneStatesTest, PlacesTheRobotForEachPictureStyle) {
    const PlaceCase cases[] = {
        // The waving sheet: toward 45 degrees, with the body at low stance,
        // else the head.
        {"sheet, low", kWavingSheetStyle, 0, 10, 20, -20, kPlacingForPicture, true, 45, true, 0, false},
        {"sheet, high", kWavingSheetStyle, 1, 30, 20, -20, kPlacingForPicture, false, 0, true, -15, false},
        // Scanned: toward pictureHeading the same way.
        {"scan, low", kScanStyle, 0, 10, 20, -20, kPlacingForPicture, true, -20, true, 0, false},
        {"scan, high", kScanStyle, 1, 30, 20, -20, kPlacingForPicture, false, 0, true, 50, false},
        // Traced: body at pictureHeading, head straight, stance 1.
        {"outline, low, to turn", kOutlineStyle, 0, 10, 20, -20, kTurningForPicture, true, -20, true, 0, false},
        {"outline, low, in place", kOutlineStyle, 0, -20, 0, -20, kTurningForPicture, false, 0, false, 0, false},
        {"outline, high, in place", kOutlineStyle, 1, -20, 0, -20, kStanceUpForPicture, false, 0, false, 0, false},
        {"outline, high, head turned", kOutlineStyle, 1, -20, 30, -20, kStanceUpForPicture, false, 0, true, 0,
         false},
        {"outline, high, body off", kOutlineStyle, 1, 10, 0, -20, kStanceDownForPicture, false, 0, false, 0, true},
        {"outline, high, both off", kOutlineStyle, 1, 10, 30, -20, kStanceDownForPicture, false, 0, true, 0, true},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        StandIdle(s);
        s.PictureStyle = c.style;
        s.stance = c.stance;
        s.heading = c.heading;
        s.headingTarget = 999;
        s.headTurn = c.headTurn;
        s.headTurnTarget = 999;
        s.pictureHeading = c.pictureHeading;
        PlaceForPicture(s);
        EXPECT_EQ(s.sceneState, c.state);
        EXPECT_EQ(s.turning, c.turning);
        if (c.turning) {
            EXPECT_EQ(s.headingTarget, c.headingTarget);
        }
        EXPECT_EQ(s.headTurning, c.headTurning);
        if (c.headTurning) {
            EXPECT_EQ(s.headTurnTarget, c.headTurnTarget);
        }
        EXPECT_EQ(s.stanceChanging, c.stanceDown);
        if (c.stanceDown) {
            EXPECT_EQ(s.stanceStep, -0.1f);
        }
    }
}

struct PresentCase {
    const char* what;
    int style;
    float stance;
    float heading;
    float headTurn;
    std::vector<int> states;  // the states passed through, up to showing
    float stanceShown;
    float headingShown;
    float headTurnShown;
};

// From the placing state to the picture, through the idle transitions.
TEST(SceneStatesTest, PresentsThePictureAfterPlacing) {
    const PresentCase cases[] = {
        {"traced, from high stance", kOutlineStyle, 1, 0, 90,
         {kStanceDownForPicture, kTurningForPicture, kStanceUpForPicture, kLoadPicture, kShowPicture}, 1, -20, 0},
        {"traced, from low stance", kOutlineStyle, 0, 0, 90,
         {kTurningForPicture, kStanceUpForPicture, kLoadPicture, kShowPicture}, 1, -20, 0},
        {"scanned, from low stance", kScanStyle, 0, 0, 90, {kPlacingForPicture, kLoadPicture, kShowPicture}, 0, -20,
         0},
        {"scanned, from high stance", kScanStyle, 1, 0, 90, {kPlacingForPicture, kLoadPicture, kShowPicture}, 1, 0,
         20},
        {"on the sheet, from low stance", kWavingSheetStyle, 0, 0, 90,
         {kPlacingForPicture, kLoadPicture, kShowPicture}, 0, 45, 0},
    };
    for (const PresentCase& c : cases) {
        SCOPED_TRACE(c.what);
        DirectorRig rig;
        Scene& s = rig.MutableScene();
        StandIdle(s);
        s.stance = c.stance;
        s.heading = c.heading;
        s.headTurn = c.headTurn;
        s.PictureStyle = c.style;
        s.pictureHeading = -20;
        PlaceForPicture(s);
        std::vector<int> states = {s.sceneState};
        while (s.sceneState != kShowPicture && rig.frames < 1000) {
            rig.Step();
            if (s.sceneState != states.back()) {
                states.push_back(s.sceneState);
                if (s.sceneState == kLoadPicture) {
                    EXPECT_EQ(s.stance, c.stanceShown);
                    EXPECT_EQ(s.heading, c.headingShown);
                    EXPECT_EQ(s.headTurn, c.headTurnShown);
                }
            }
        }
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(rig.pictures.prepares, 1);
    }
}

// A picture that fails to load ends the frame there; one whose texture can't
// be made, as one whose file can't be read, is passed over and the next
// frame chooses again.
TEST(FrameProcedureTest, StopsTheFrameWhenAPictureFails) {
    {
        SCOPED_TRACE("the texture can't be made");
        DirectorRig rig;
        ReadyToLoad(rig.MutableScene(), kWavingSheetStyle);
        rig.pictures.prepareSucceeds = false;
        const RobotCounters before = rig.GetScene().robot;
        EXPECT_EQ(rig.Step(), FrameEnd::kCutShort);
        EXPECT_EQ(rig.pictures.calls, (std::vector<std::string>{"PrepareTexture"}));
        EXPECT_EQ(rig.director->GetScene().sceneState, kChoosing);
        EXPECT_EQ(rig.GetScene().robot.beamSweep, before.beamSweep) << "nothing after the load was stepped";
        EXPECT_EQ(rig.GetScene().pictureFade, 0.0f);
        rig.pictures.prepareSucceeds = true;
        EXPECT_EQ(rig.Step(), FrameEnd::kDone);
        EXPECT_NE(rig.director->GetScene().sceneState, kShowPicture) << "chosen again, not shown";
        EXPECT_EQ(rig.pictures.prepares, 1);
    }
    {
        SCOPED_TRACE("the rival's face can't be made");
        DirectorRig rig(1, RigSettings(), EpisodeOnDemand::kRival);
        StandIdle(rig.MutableScene());
        const Scene start = rig.GetScene();
        rig.pictures.prepareSucceeds = false;
        EXPECT_EQ(rig.Step(), FrameEnd::kCutShort);
        const Scene& s = rig.GetScene();
        EXPECT_EQ(rig.pictures.calls, (std::vector<std::string>{"PrepareTexture"}));
        EXPECT_FALSE(s.rivalEpisode) << "the rival stays away";
        EXPECT_EQ(s.duelFacing, 0);
        EXPECT_EQ(s.CurrentPicture, start.CurrentPicture);
        EXPECT_EQ(s.sceneState, kChoosing);
        EXPECT_TRUE(rig.played.empty()) << "no RIVAL cue";
    }
    const std::uint32_t external = SeedWhere([](Random& r) {
        return r.Below(7) == 0 && r.Below(10 + 58) < 10;
    });
    const struct {
        PictureLoad load;
        FrameEnd end;
    } loads[] = {{PictureLoad::kFailed, FrameEnd::kCutShort},
                 {PictureLoad::kLoaded, FrameEnd::kDone}};
    for (const auto& c : loads) {
        SCOPED_TRACE(testing::Message() << "external load " << static_cast<int>(c.load));
        config::Settings settings = RigSettings();
        settings.usePics = true;
        DirectorRig rig(external, settings);
        StandIdle(rig.MutableScene());
        rig.pictures.fileCount = 10;
        rig.pictures.externalResult = c.load;
        EXPECT_EQ(rig.Step(), c.end);
        const Scene& s = rig.director->GetScene();
        EXPECT_EQ(s.CurrentPicture, kExternalPicture);
        EXPECT_EQ(s.PictureStyle, kWavingSheetStyle);
        EXPECT_EQ(rig.pictures.loadedFiles.size(), 1u);
        const bool finished = c.end == FrameEnd::kDone;
        EXPECT_EQ(s.sceneState, finished ? kPlacingForPicture : kChoosing);
        EXPECT_EQ(rig.pictures.calls, std::vector<std::string>{"BeginExternal"});
        // Cut short before the motion: the walk-in's counters stay.
        EXPECT_EQ(s.robot.beamSweep, finished ? 5 : 0);
    }
}

// An external picture decoded after its choice is finished in its load step,
// before the texture: a failure passes the picture over and the next frame
// chooses again; a decode still under way holds the load step while the rest
// of the frame goes on; a built-in picture has nothing to finish.
TEST(FrameProcedureTest, FinishesAnExternalPictureInItsLoadStep) {
    const struct {
        const char* what;
        int picture;
        PictureLoad finish;
        FrameEnd end;
        std::vector<std::string> calls;
        int state;  // sceneState after the frame
    } cases[] = {
        {"decoded", kExternalPicture, PictureLoad::kLoaded, FrameEnd::kDone, {"FinishExternal", "PrepareTexture"},
         kShowPicture},
        {"still decoding", kExternalPicture, PictureLoad::kPending, FrameEnd::kDone, {"FinishExternal"},
         kLoadPicture},
        {"failed", kExternalPicture, PictureLoad::kFailed, FrameEnd::kCutShort, {"FinishExternal"}, kChoosing},
        {"built-in", 12, PictureLoad::kFailed, FrameEnd::kDone, {"PrepareTexture"}, kShowPicture},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DirectorRig rig;
        ReadyToLoad(rig.MutableScene(), kWavingSheetStyle);
        rig.MutableScene().CurrentPicture = c.picture;
        rig.pictures.finishResult = c.finish;
        EXPECT_EQ(rig.Step(), c.end);
        EXPECT_EQ(rig.pictures.calls, c.calls);
        EXPECT_EQ(rig.director->GetScene().sceneState, c.state);
        // The rest of the frame went on unless it was cut short.
        EXPECT_EQ(rig.GetScene().robot.beamSweep, c.end == FrameEnd::kDone ? 5 : 0);
    }
}

}  // namespace
}  // namespace director
