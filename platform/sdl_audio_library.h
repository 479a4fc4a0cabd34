#pragma once

#include <SDL2/SDL.h>

namespace platform {

// The few SDL2 functions the cue player calls, taken from the library when
// sound is first wanted rather than linked into the program: SDL2 brings
// some forty more libraries with it (sound servers, Wayland, D-Bus), and
// loading them all at start-up would hold back the saver's first frame.
struct SdlAudioLibrary {
    decltype(&SDL_SetHint) SetHint;
    decltype(&SDL_LogSetOutputFunction) LogSetOutputFunction;
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_QuitSubSystem) QuitSubSystem;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&SDL_BuildAudioCVT) BuildAudioCVT;
    decltype(&SDL_ConvertAudio) ConvertAudio;
    decltype(&SDL_ClearQueuedAudio) ClearQueuedAudio;
    decltype(&SDL_QueueAudio) QueueAudio;

    // Loads the library once and stays loaded; null when it or one of the
    // functions is missing (the saver then has no sound).
    static const SdlAudioLibrary* Get();
};

}  // namespace platform
