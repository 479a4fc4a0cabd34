#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Plays the program's WAVE cues on SDL2 audio (the audio subsystem only, no
// SDL video). A cue starts at once and cuts off the one still playing. The
// device is opened on the first cue (or by Open), once: when there is no
// device every cue reports failure, silently. SDL's signal handlers are kept
// out, so SIGTERM still ends the process.
class AudioCuePlayer {
public:
    AudioCuePlayer() = default;
    ~AudioCuePlayer();
    AudioCuePlayer(const AudioCuePlayer&) = delete;
    AudioCuePlayer& operator=(const AudioCuePlayer&) = delete;

    // Opens the sound device if not tried yet; false when there is none.
    bool Open();

    // Plays the embedded WAVE resource of that name; false when it cannot be
    // played (no device, no such resource, not a PCM WAVE).
    bool PlayCue(const char* name);

    // Plays a RIFF WAVE held in memory (uncompressed PCM, 8 or 16 bits, mono
    // or stereo, any rate), converted to the device's format.
    bool PlayWave(const unsigned char* data, std::size_t size);

    // The format the device was opened with (0 until then): samples a
    // second, channels, and SDL's audio format code.
    int DeviceRate() const { return deviceRate_; }
    int DeviceChannels() const { return deviceChannels_; }
    std::uint16_t DeviceFormat() const { return deviceFormat_; }

private:
    void Close();

    bool openTried_ = false;
    bool subsystemUp_ = false;
    std::uint32_t device_ = 0;
    int deviceRate_ = 0;
    int deviceChannels_ = 0;
    std::uint16_t deviceFormat_ = 0;
    std::vector<std::uint8_t> converted_;  // reused from cue to cue
};

}  // namespace platform
