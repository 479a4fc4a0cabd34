#pragma once

#include <cstdint>
#include <string>

#include "director/picture_service.h"
#include "director/scene_director.h"
#include "director/scene_state.h"
#include "models/scene_stage.h"

namespace models_test {

// The built-in pictures, prepared in a stage as a drawn run prepares them
// (its drawing makes the texture); no pictures of the user's. A failed
// preparation is kept in `errors`.
class BuiltInPictures : public director::PictureService {
public:
    explicit BuiltInPictures(models::SceneStage& stage) : stage_(stage) {}
    int ExternalFileCount() override { return 0; }
    director::PictureLoad BeginExternal(int) override { return director::PictureLoad::kFailed; }
    bool PrepareTexture(int picture, int style, director::PictureMarkerCounts& markers) override {
        std::string error;
        const bool ok = stage_.PreparePicture(picture, style, markers, error);
        if (!ok) errors += error + "\n";
        return ok;
    }

    std::string errors;

private:
    models::SceneStage& stage_;
};

// A stepped run of the scene: its seed, its episode and how many frames.
struct SteppedRun {
    std::uint32_t seed;
    director::EpisodeOnDemand episode;
    long long frames;
};

// Runs that between them show every scene the drawing has: every picture
// style (seed 7), the empty beam and its globe (543), both episodes.
inline constexpr SteppedRun kEverySceneRuns[] = {
    {7, director::EpisodeOnDemand::kNone, 4000},
    {543, director::EpisodeOnDemand::kNone, 1500},
    {5, director::EpisodeOnDemand::kGunner, 1500},
    {5, director::EpisodeOnDemand::kRival, 1500},
};

// What the frames of a run showed, so that a test's runs are known to keep
// showing every case the drawing has.
struct SceneCoverage {
    bool style[3] = {};
    bool emptyBeam = false;
    bool stunned = false;
    bool gunnerBand = false;
    bool cutHalves = false;
    bool halvesApart = false;

    void Note(const director::Scene& s) {
        const bool pictureUp = s.sceneState == director::kShowPicture || s.sceneState == director::kFadeOut;
        if (pictureUp && s.PictureStyle >= 0 && s.PictureStyle < 3) style[s.PictureStyle] = true;
        if (pictureUp && s.PictureStyle == director::kScanStyle && s.CurrentPicture == pictures::kNoPicture)
            emptyBeam = true;
        stunned |= s.stunned;
        gunnerBand |= s.gunnerStage >= director::kBandArrives;
        cutHalves |= s.sceneState == director::kRobotCut;
        halvesApart |= s.splitApart > 0;
    }
};

}  // namespace models_test
