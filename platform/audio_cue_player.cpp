#include "platform/audio_cue_player.h"

#include "platform/sdl_audio_library.h"

#include <cstring>
#include <string>

#if KXORB_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include "resources/resource_table.h"
#include "resources/wave_file.h"

namespace platform {

namespace {

// SDL's own log speaks up for some drivers (the disk driver announces
// itself as critical); the saver shows no messages for sound.
void QuietSdlLog(void*, int, SDL_LogPriority, const char*) {}

#if KXORB_HAVE_ALSA
// ALSA prints its configuration errors on stderr when there is no card. SDL
// loads the same libasound.so.2, so this handler silences those too.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

}  // namespace

AudioCuePlayer::~AudioCuePlayer() { Close(); }

void AudioCuePlayer::Close() {
    if (!subsystemUp_) {
        return;  // never opened: SDL need not even be loaded
    }
    const SdlAudioLibrary* sdl = SdlAudioLibrary::Get();
    if (device_ != 0) {
        sdl->CloseAudioDevice(device_);
        device_ = 0;
    }
    sdl->QuitSubSystem(SDL_INIT_AUDIO);
    subsystemUp_ = false;
}

bool AudioCuePlayer::Open() {
    if (openTried_) {
        return device_ != 0;
    }
    openTried_ = true;

    const SdlAudioLibrary* sdl = SdlAudioLibrary::Get();
    if (sdl == nullptr) {
        return false;
    }
    sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl->LogSetOutputFunction(QuietSdlLog, nullptr);
#if KXORB_HAVE_ALSA
    snd_lib_error_set_handler(QuietAlsa);
#endif
    if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    subsystemUp_ = true;

    // The cues' own rate and depth; the device may choose otherwise and the
    // cues are converted to whatever it gives.
    SDL_AudioSpec want;
    std::memset(&want, 0, sizeof want);
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    SDL_AudioSpec have;
    std::memset(&have, 0, sizeof have);
    device_ = sdl->OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (device_ == 0) {
        Close();
        return false;
    }
    deviceRate_ = have.freq;
    deviceChannels_ = have.channels;
    deviceFormat_ = have.format;
    sdl->PauseAudioDevice(device_, 0);
    return true;
}

bool AudioCuePlayer::PlayCue(const char* name) {
    const resources::Resource* resource = resources::FindResource(name);
    if (resource == nullptr) {
        return false;
    }
    return PlayWave(resource->data, resource->size);
}

bool AudioCuePlayer::PlayWave(const unsigned char* data, std::size_t size) {
    resources::WaveData wave;
    std::string error;
    if (!resources::ParseWave(data, size, wave, error)) {
        return false;
    }
    if ((wave.bitsPerSample != 8 && wave.bitsPerSample != 16) || wave.channels < 1 ||
        wave.channels > 2 || wave.sampleRate <= 0) {
        return false;
    }
    if (!Open()) {
        return false;
    }
    const SdlAudioLibrary* sdl = SdlAudioLibrary::Get();

    const SDL_AudioFormat source = wave.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    const std::size_t frameBytes =
        static_cast<std::size_t>(wave.channels) * static_cast<std::size_t>(wave.bitsPerSample / 8);
    const std::size_t bytes = wave.sampleBytes / frameBytes * frameBytes;  // whole frames only

    SDL_AudioCVT cvt;
    if (sdl->BuildAudioCVT(&cvt, source, static_cast<Uint8>(wave.channels), wave.sampleRate,
                          deviceFormat_, static_cast<Uint8>(deviceChannels_), deviceRate_) < 0) {
        return false;
    }
    cvt.len = static_cast<int>(bytes);
    converted_.assign(bytes * static_cast<std::size_t>(cvt.len_mult), 0);
    if (bytes > 0) {
        std::memcpy(converted_.data(), wave.samples, bytes);
    }
    cvt.buf = converted_.data();
    if (cvt.needed && sdl->ConvertAudio(&cvt) != 0) {
        return false;
    }
    const Uint32 length = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);

    // The new cue replaces whatever is still queued, so it starts at once.
    sdl->ClearQueuedAudio(device_);
    return sdl->QueueAudio(device_, converted_.data(), length) == 0;
}

}  // namespace platform
