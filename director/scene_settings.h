#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "countdown/release_moment.h"
#include "director/picture_file_list.h"
#include "director/scene_director.h"

namespace director {

// The settings values the scene reads, taken once when the scene is shown.
struct SceneSettings {
    int pictDelay = 20;                     // seconds a picture stays, 5..60
    bool useDir = false;                    // external pictures on
    PictureFileList pictureFiles;           // full paths of the directory's *.jpg files
    bool sound = true;
    int bodyColour = 3;  // material numbers 1..8
    int headColour = 7;
    int otherColour = 8;
    countdown::ReleaseMoment release = countdown::MakeReleaseMoment(1999, 4, 18);
};

// The director's set-up for a run with these settings and seed, and the
// episode asked for on the command line, if any.
DirectorSetup SetupFor(const SceneSettings& settings, std::uint32_t seed,
                       EpisodeOnDemand episode = EpisodeOnDemand::kNone);

}  // namespace director
