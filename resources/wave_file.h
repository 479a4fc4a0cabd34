#pragma once

#include <cstddef>
#include <string>

namespace resources {

// The format and samples of an uncompressed PCM RIFF WAVE; `samples` points
// into the parsed data, so it lives as long as that data.
struct WaveData {
    int channels = 0;
    int sampleRate = 0;     // samples a second per channel
    int bitsPerSample = 0;  // 8 (unsigned) or 16 (signed, little-endian)
    const unsigned char* samples = nullptr;
    std::size_t sampleBytes = 0;
};

// Parses a RIFF WAVE held in memory. Accepts PCM with 1 or 2 channels and 8 or
// 16 bits a sample; false with a reason for anything malformed, truncated or
// of another encoding, never reading outside the data.
bool ParseWave(const unsigned char* data, std::size_t size, WaveData& out, std::string& error);

}  // namespace resources
