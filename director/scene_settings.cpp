/*
 * Copies colours that are material numbers already, so nothing is added to them here; the picture
 * settings are not carried into the set-up.
 */
#include "director/scene_settings.h"

namespace director {

DirectorSetup SetupFor(const SceneSettings& settings, std::uint32_t seed, EpisodeOnDemand episode) {
    DirectorSetup setup;
    setup.seed = seed;
    setup.episode = episode;
    setup.soundOn = settings.sound;
    setup.bodyColour = settings.bodyColour;
    setup.headColour = settings.headColour;
    setup.otherColour = settings.otherColour;
    setup.release = settings.release;
    return setup;
}

}  // namespace director
