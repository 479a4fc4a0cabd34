/*
 * Walks the chunks of a RIFF WAVE in memory and stops at the first data chunk, whose bytes it
 * hands out without copying. A format chunk must come before it, because the sample data is
 * checked against the block size read there. Other chunks are skipped by their stated size.
 */
#include "resources/wave_file.h"

#include <cstdint>
#include <cstring>

#include "resources/little_endian.h"

namespace resources {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::size_t kFormatChunkMin = 16;

using resources::Read16;
using resources::Read32;

bool Fail(std::string& error, const char* reason) {
    error = reason;
    return false;
}

}  // namespace

bool ParseWave(const unsigned char* data, std::size_t size, WaveData& out, std::string& error) {
    // A failed parse leaves the caller with an empty result; the fields gathered in `wave` are
    // copied out only on success.
    out = WaveData{};
    if (data == nullptr || size < 12) {
        return Fail(error, "too short for a RIFF header");
    }
    if (std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        return Fail(error, "not a RIFF WAVE file");
    }
    // The size field leaves out the first 8 bytes: a value of 36 means the data ends at 44. In 64
    // bits even the largest field can't wrap. Bytes after this end are ignored.
    const std::uint64_t riffEnd = 8ull + Read32(data + 4);
    if (riffEnd > size) {
        return Fail(error, "RIFF data is truncated");
    }

    bool haveFormat = false;
    WaveData wave;
    std::uint16_t blockAlign = 0;
    std::uint64_t pos = 12;
    while (pos + 8 <= riffEnd) {
        const unsigned char* chunk = data + pos;
        const std::uint64_t chunkSize = Read32(chunk + 4);
        const std::uint64_t body = pos + 8;
        if (body + chunkSize > riffEnd) {
            return Fail(error, "a chunk runs past the end of the RIFF data");
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // A longer format chunk is accepted, its extra bytes skipped.
            if (chunkSize < kFormatChunkMin) {
                return Fail(error, "format chunk is too short");
            }
            const unsigned char* f = data + body;
            if (Read16(f) != kFormatPcm) {
                return Fail(error, "not uncompressed PCM");
            }
            wave.channels = Read16(f + 2);
            const std::uint32_t rate = Read32(f + 4);
            blockAlign = Read16(f + 12);
            wave.bitsPerSample = Read16(f + 14);
            if (wave.channels < 1 || wave.channels > 2) {
                return Fail(error, "unsupported channel count");
            }
            if (wave.bitsPerSample != 8 && wave.bitsPerSample != 16) {
                return Fail(error, "unsupported bits per sample");
            }
            if (rate == 0 || rate > 384000) {
                return Fail(error, "implausible sample rate");
            }
            wave.sampleRate = static_cast<int>(rate);
            // One sample for every channel: 2 channels of 16 bits make 4 bytes.
            if (blockAlign != wave.channels * wave.bitsPerSample / 8) {
                return Fail(error, "block alignment does not match the format");
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                return Fail(error, "data chunk comes before the format chunk");
            }
            // The format check above guarantees that blockAlign is at least 1 here, so the
            // remainder never divides by zero.
            if (chunkSize % blockAlign != 0) {
                return Fail(error, "data chunk holds a partial sample frame");
            }
            wave.samples = data + body;
            wave.sampleBytes = static_cast<std::size_t>(chunkSize);
            out = wave;
            return true;
        }
        // A 5-byte chunk at 12 has its body at 20, so the next one starts at 26.
        pos = body + chunkSize + (chunkSize & 1);  // chunks are padded to even length
    }
    return Fail(error, haveFormat ? "no data chunk" : "no format chunk");
}

}  // namespace resources
