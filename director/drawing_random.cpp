/*
 * Keeps the drawing's random numbers in step with the scene. StepDrawingState moves the projection
 * on while a picture is up, stores the generator in the scene, then discards as many numbers as
 * DrawingRandomCount gives. That count has to match what the drawing takes, so a change to either
 * needs the same change in the other.
 */
#include "director/drawing_random.h"

#include "pictures/picture_selectors.h"
#include "director/projection_state.h"

namespace director {

namespace {

bool PictureUp(const Scene& s) { return s.sceneState == kShowPicture || s.sceneState == kFadeOut; }

}  // namespace

int DrawingRandomCount(const Scene& s) {
    int count = 0;
    if (s.gunnerEpisode) {
        // Until kBandArrives only the first gunner counts.
        const int shown = s.gunnerStage < kBandArrives ? 1 : 4;
        for (int i = 0; i < shown; ++i) {
            // The shot's ring flies from the blaster in whichever hand holds it.
            if (s.gunners[i].activeArm == 0 || s.gunners[i].activeArm == 1) count += kDischargeSegments;
        }
    }
    // Two drawings of the robot take 2 * 7 * 20 = 280 numbers.
    if (s.stunned) count += s.robotDrawCalls * kStunnedRobotRings * kDischargeSegments;
    if (PictureUp(s)) {
        if (s.PictureStyle == kOutlineStyle || s.PictureStyle == kScanStyle) {
            const bool emptyBeam = s.PictureStyle == kScanStyle && s.CurrentPicture == kNoPicture;
            // The empty beam's mouth and length; else a depth per cut-out vertex.
            count += emptyBeam ? 2 : s.pictureOutlineVertices;
        }
    }
    return count;
}

void StepDrawingState(Scene& s, Random& drawingRandom) {
    if (PictureUp(s)) {
        ProjectionState& p = s.projection;
        switch (s.PictureStyle) {
            case kWavingSheetStyle:
                StepWaves(p, drawingRandom);
                break;
            case kOutlineStyle:
                p.traceIndexA = NextTraceIndex(p.traceIndexA, s.pictureMarkerPoints);
                StepScanOffset(p.scanOffsetA, p.scanStepA, 0.3f);
                break;
            case kScanStyle:
                p.traceIndexB = NextTraceIndex(p.traceIndexB, s.pictureMarkerPoints);
                StepScanOffset(p.scanOffsetB, p.scanStepB, 0.275f);
                if (s.CurrentPicture == kNoPicture) p.pointModelSpin = NextPointModelSpin(p.pointModelSpin);
                break;
            default:
                break;
        }
    }
    // The copy comes after StepWaves, which is handed the same generator, and before the discards,
    // so this frame's drawing begins at the first number about to be skipped.
    s.drawingRandom = drawingRandom;
    for (int n = DrawingRandomCount(s); n > 0; --n) drawingRandom.Next();
}

}  // namespace director
