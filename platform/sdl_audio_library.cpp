#include "platform/sdl_audio_library.h"

#include <dlfcn.h>

namespace platform {

namespace {

// SDL2's run-time name on Linux, the same for every 2.x release.
constexpr const char* kLibraryName = "libSDL2-2.0.so.0";

template <class Function>
bool Take(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

const SdlAudioLibrary* Load() {
    void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    static SdlAudioLibrary sdl;
    const bool complete = Take(library, "SDL_SetHint", sdl.SetHint) &&
                          Take(library, "SDL_LogSetOutputFunction", sdl.LogSetOutputFunction) &&
                          Take(library, "SDL_InitSubSystem", sdl.InitSubSystem) &&
                          Take(library, "SDL_QuitSubSystem", sdl.QuitSubSystem) &&
                          Take(library, "SDL_OpenAudioDevice", sdl.OpenAudioDevice) &&
                          Take(library, "SDL_PauseAudioDevice", sdl.PauseAudioDevice) &&
                          Take(library, "SDL_CloseAudioDevice", sdl.CloseAudioDevice) &&
                          Take(library, "SDL_BuildAudioCVT", sdl.BuildAudioCVT) &&
                          Take(library, "SDL_ConvertAudio", sdl.ConvertAudio) &&
                          Take(library, "SDL_ClearQueuedAudio", sdl.ClearQueuedAudio) &&
                          Take(library, "SDL_QueueAudio", sdl.QueueAudio);
    // A library without them all is not the SDL2 the player was built for;
    // it stays loaded, since SDL may have started threads of its own.
    return complete ? &sdl : nullptr;
}

}  // namespace

const SdlAudioLibrary* SdlAudioLibrary::Get() {
    static const SdlAudioLibrary* const library = Load();
    return library;
}

}  // namespace platform
