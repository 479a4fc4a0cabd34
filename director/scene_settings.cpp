#include "director/scene_settings.h"

namespace director {

DirectorSetup SetupFor(const SceneSettings& settings, std::uint32_t seed) {
    DirectorSetup setup;
    setup.seed = seed;
    setup.soundOn = settings.sound;
    setup.bodyColour = settings.bodyColour;
    setup.headColour = settings.headColour;
    setup.otherColour = settings.otherColour;
    setup.release = settings.release;
    return setup;
}

}  // namespace director
