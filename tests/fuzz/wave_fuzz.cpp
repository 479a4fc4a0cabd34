// The WAVE parser over arbitrary bytes: the samples it finds lie inside the
// data, in whole sample frames of an accepted format.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "resources/wave_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    resources::WaveData wave;
    std::string error;
    if (!resources::ParseWave(data, size, wave, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (wave.channels < 1 || wave.channels > 2) std::abort();
    if (wave.bitsPerSample != 8 && wave.bitsPerSample != 16) std::abort();
    if (wave.sampleRate <= 0) std::abort();
    if (wave.samples < data || wave.samples + wave.sampleBytes > data + size) std::abort();
    // Touch every byte: an out-of-bounds range shows under the address checker.
    unsigned sum = 0;
    for (std::size_t i = 0; i < wave.sampleBytes; ++i) sum += wave.samples[i];
    volatile unsigned keep = sum;
    (void)keep;
    return 0;
}
