#pragma once

// All state of one running scene: the director's globals with their start
// values, the figure records, the picture selection and the robot model's
// per-draw counters. Plain data: the frame step changes it, drawing only
// reads it.

#include "director/projection_state.h"
#include "director/random.h"
#include "pictures/picture_selectors.h"

namespace director {

// The picture selectors, as the scene names its CurrentPicture.
using pictures::kBuiltInPictureCount;
using pictures::kExternalPicture;
using pictures::kNoPicture;
using pictures::kRivalFacePicture;

// Pose record shared by the four gunners and the rival.
struct FigureState {
    float placeAngle = 0;
    float facingTarget = 0;
    float distance = 0;
    float aimAngle = 0;
    float speed = 0;
    float distanceTarget = 0;
    float aimStep = 0;
    float aimTarget = 0;
    float turnStep = 0;
    float armRaise = 0;
    float armStep = 0;
    float facing = 0;
    float waddleStep = 0;
    float shotProgress = 0;
    bool walking = false;
    bool turning = false;
    bool aiming = false;
    bool armMoving = false;
    bool shooting = false;
    bool bobbing = false;
    int activeArm = 0;
    float scale[3] = {0, 0, 0};
};

// Counters that advance once per robot drawing call (twice a frame in the
// duel state). They are advanced by the frame step, not by drawing, so that a
// frame stepped without drawing leaves the same state.
struct RobotCounters {
    int beamSweep = 0;    // degrees, (+5) mod 360
    int beamSwing = 0;    // degrees, (+5) mod 45
    int stunSpin = 0;     // degrees, (+5) mod 360
    float stunPhase = 0;  // 0..1 while stunned, eleven calls a cycle
};

// The main scene states (`sceneState`), as the trace writes them.
enum SceneStateNumber : int {
    kChoosing = 0,
    kLoadPicture = 1,
    kShowPicture = 2,
    kFadeOut = 3,
    kMovingAlone = 4,
    kPlacingForPicture = 5,
    kStanceDownForPicture = 6,
    kTurningForPicture = 7,
    kStanceUpForPicture = 8,
    kRobotCut = 10,  // the duel: the robot drawn as two halves
};

// The gunner episode's stages (`gunnerStage`).
enum GunnerStageNumber : int {
    kNoGunners = 0,
    kGunnerShoots = 1,      // the first gunner walks in and stuns the robot
    kGunnerTurnsAway = 2,
    kGunnerLeaves = 3,
    kBandArrives = 4,       // four gunners walk in; the hoist tube comes down
    kRobotHoisted = 5,
    kBandTurnsAway = 6,     // the tube goes back up
    kBandLeaves = 7,
    kGunnersGone = 8,       // the scene starts over
};

// The rival episode's stages (`rivalStage`); 4 and 5 are never entered.
enum RivalStageNumber : int {
    kNoRival = 0,
    kRivalWalksIn = 1,
    kBladeOut = 2,          // weapon raised, waiting for the robot to face it
    kStroke = 3,
    kRobotCutDown = 6,      // the duel: the halves fall, the blade goes in
    kRivalRaisesArm = 7,
    kHalvesFlyApart = 8,
    kRivalTurnsAway = 9,
    kRivalWalksOff = 10,
    kRivalGone = 11,        // the scene starts over
};

// How a picture is projected (`PictureStyle`).
enum PictureStyleNumber : int {
    kWavingSheetStyle = 0,  // the picture on a rippling sheet in a beam
    kOutlineStyle = 1,      // cut-out shapes traced along their outlines
    kScanStyle = 2,         // cut-out shapes swept by scan lines
};

struct Scene {
    // Main state and picture fades.
    int sceneState = 4;
    float pictureFade = 0;
    float pictureTilt = 0;

    // Robot pose and motion.
    float heading = 90;
    float headingTarget = 0;
    float headingStep = 5;
    float walkOffset = -2.0f;
    float walkSpeed = 0.05f;
    float headTurn = 0;
    float headTurnTarget = 0;
    float headTurnStep = 5;
    float stance = 0;
    float stanceStep = 0.1f;
    float topple = 0;
    float toppleStep = 0.005f;
    float lift = 0;
    int stunCount = 0;
    bool walkingIn = true;
    bool turning = false;
    bool headTurning = false;
    bool stanceChanging = false;
    bool lifting = false;
    bool stunned = false;

    // Gunner episode.
    bool gunnerEpisode = false;
    int gunnerStage = 0;
    float hoistDrop = 0;
    FigureState gunners[4];

    // Rival episode.
    bool rivalEpisode = false;
    int rivalStage = 0;
    int duelFacing = 0;
    int duelSeconds = 0;
    float splitApart = 0;
    float splitStep = 0.000125f;
    FigureState rival;
    int rivalPoseAngle = 90;
    float bladeLength = 0;
    bool bladeChanging = false;
    float bladeStep = 0.1f;

    // Second counters, kept across resetScene.
    int pictureSeconds = 0;
    int quietSeconds = 0;
    int pictureHeading = 0;

    bool soundOn = true;

    // Picture selection (the picture library's globals).
    int CurrentPicture = 0;
    int PictureStyle = 0;
    int LastPictureDraw = -1;

    // Robot colours: material numbers 1..8 (0 when no colour is selected).
    int bodyColour = 3;
    int headColour = 7;
    int otherColour = 8;

    // Robot model counters: `robot` is the running value; `robotDraw[k]` is
    // what drawing call k of this frame sees (k = robotHalf).
    RobotCounters robot;
    RobotCounters robotDraw[2];
    int robotDrawCalls = 1;  // 2 in the duel state

    // What the drawing shows from frame to frame beyond the scene's own
    // state, stepped with it and kept for the whole run (resetScene leaves
    // it): the projection's ripples, tracing lines and scans, and where this
    // frame's drawing starts its own random numbers.
    ProjectionState projection;
    Random drawingRandom;
    // The loaded picture texture's marker scan: how many marker points the
    // tracing lines cycle through, and how many cut-out vertices are drawn.
    int pictureMarkerPoints = 0;
    int pictureOutlineVertices = 0;
};

}  // namespace director
