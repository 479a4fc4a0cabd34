/*
 * Builds small RIFF WAVE files in memory and checks what ParseWave makes of them. The Put helpers
 * append raw bytes, Format fills the body of a format chunk with them, and Riff wraps a list of
 * chunks in the outer header, so a test row states little more than what is special about it. One
 * test covers accepted files, one covers refused files and the reason given, and one feeds in
 * every prefix and many single-byte changes of a good file. The samples of a parsed WaveData lie
 * inside the caller's buffer, so that buffer has to outlive it.
 */
#include "resources/wave_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace resources {
namespace {

using Bytes = std::vector<unsigned char>;

// Copies exactly four bytes and no terminator, so the text needs at least four characters. That is
// why the format chunk's id is written "fmt " with a trailing space.
void Put(Bytes& b, const char* four) { b.insert(b.end(), four, four + 4); }
// Low byte first, as RIFF wants it: 22050 is 0x5622 and goes out as 0x22, 0x56. Bits above the
// lowest 16 are dropped.
void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
// The low half goes first, so the whole number is little-endian too: 44100 becomes 44 AC 00 00 in
// hexadecimal.
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}

struct Chunk {
    const char* id;
    Bytes body;
};

// Gives the 16-byte body of a format chunk. A blockAlign of 0 or more is written as it stands,
// which lets a row contradict its own channels and bits; -1 has it computed.
Bytes Format(std::uint16_t tag, int channels, std::uint32_t rate, int bits, int blockAlign = -1) {
    Bytes f;
    Put16(f, tag);
    Put16(f, static_cast<std::uint32_t>(channels));
    Put32(f, rate);
    // Whole bytes for one sample of all channels: 2 channels of 16 bits give 4. The division
    // rounds down, so the 4-bit mono row gets 0.
    const int align = blockAlign >= 0 ? blockAlign : channels * bits / 8;
    Put32(f, rate * static_cast<std::uint32_t>(align));
    Put16(f, static_cast<std::uint32_t>(align));
    Put16(f, static_cast<std::uint32_t>(bits));
    return f;
}

// sizeAdjust changes only the size stated in the RIFF header, not the bytes that follow, so the
// header can claim more or less than is there.
Bytes Riff(const std::vector<Chunk>& chunks, int sizeAdjust = 0) {
    Bytes body;
    Put(body, "WAVE");
    for (const Chunk& c : chunks) {
        Put(body, c.id);
        Put32(body, static_cast<std::uint32_t>(c.body.size()));
        body.insert(body.end(), c.body.begin(), c.body.end());
        // Chunks start at even offsets. The pad byte is not part of the size written above: a body
        // of 3 bytes states 3 and takes up 4.
        if (c.body.size() & 1) body.push_back(0);
    }
    Bytes out;
    Put(out, "RIFF");
    // Counts "WAVE" and the chunks but not the 8 bytes of "RIFF" and this size. The sum is made in
    // int so that a negative adjustment works.
    Put32(out, static_cast<std::uint32_t>(static_cast<int>(body.size()) + sizeAdjust));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

TEST(ParseWave, ReadsFormatAndSamples) {
    struct Case {
        const char* what;
        Bytes file;
        int channels, rate, bits;
        Bytes samples;
    };
    const std::vector<Case> cases = {
        {"8-bit mono", Riff({{"fmt ", Format(1, 1, 22050, 8)}, {"data", {128, 200, 60}}}), 1, 22050, 8, {128, 200, 60}},
        {"16-bit mono", Riff({{"fmt ", Format(1, 1, 11025, 16)}, {"data", {1, 2, 3, 4}}}), 1, 11025, 16, {1, 2, 3, 4}},
        {"16-bit stereo", Riff({{"fmt ", Format(1, 2, 44100, 16)}, {"data", {1, 2, 3, 4}}}), 2, 44100, 16, {1, 2, 3, 4}},
        {"other chunks skipped, odd ones padded",
         Riff({{"LIST", {'a', 'b', 'c'}}, {"fmt ", Format(1, 1, 8000, 8)}, {"fact", {0, 0, 0, 0}}, {"data", {9}}}),
         1, 8000, 8, {9}},
        {"longer format chunk", Riff({{"fmt ", [] { Bytes f = Format(1, 1, 22050, 8); Put16(f, 0); return f; }()},
                                      {"data", {5, 6}}}),
         1, 22050, 8, {5, 6}},
        {"bytes after the RIFF data ignored",
         [] { Bytes b = Riff({{"fmt ", Format(1, 1, 22050, 8)}, {"data", {7}}}); b.push_back(0xee); return b; }(),
         1, 22050, 8, {7}},
        {"empty data", Riff({{"fmt ", Format(1, 1, 22050, 8)}, {"data", {}}}), 1, 22050, 8, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaveData wave;
        std::string error;
        ASSERT_TRUE(ParseWave(c.file.data(), c.file.size(), wave, error)) << error;
        EXPECT_EQ(wave.channels, c.channels);
        EXPECT_EQ(wave.sampleRate, c.rate);
        EXPECT_EQ(wave.bitsPerSample, c.bits);
        // Fatal, because the next check reads sampleBytes bytes through the pointer.
        ASSERT_EQ(wave.sampleBytes, c.samples.size());
        EXPECT_EQ(Bytes(wave.samples, wave.samples + wave.sampleBytes), c.samples);
        // The samples must be a view into the input, not a copy elsewhere.
        EXPECT_GE(wave.samples, c.file.data());
        EXPECT_LE(wave.samples + wave.sampleBytes, c.file.data() + c.file.size());
    }
}

TEST(ParseWave, RefusesMalformedFiles) {
    const Bytes good = Riff({{"fmt ", Format(1, 1, 22050, 8)}, {"data", {1, 2, 3, 4}}});
    struct Case {
        const char* what;
        Bytes file;
        const char* reason;
    };
    Bytes notRiff = good;
    notRiff[0] = 'X';
    Bytes notWave = good;
    // Offset 8 is the W of "WAVE", after the 4-byte id and the 4-byte size.
    notWave[8] = 'A';
    const std::vector<Case> cases = {
        {"empty", {}, "too short"},
        {"not RIFF", notRiff, "not a RIFF WAVE"},
        {"not WAVE", notWave, "not a RIFF WAVE"},
        {"RIFF size past the end", Riff({{"fmt ", Format(1, 1, 22050, 8)}, {"data", {1}}}, 10), "truncated"},
        {"data chunk past the end", Bytes(good.begin(), good.end() - 2), "truncated"},
        {"chunk size past the RIFF end",
         Riff({{"fmt ", Format(1, 1, 22050, 8)}, {"data", {1, 2, 3, 4}}}, -2), "runs past"},
        {"short format chunk", Riff({{"fmt ", {1, 0, 1, 0}}, {"data", {1}}}), "too short"},
        {"compressed", Riff({{"fmt ", Format(2, 1, 22050, 4)}, {"data", {1}}}), "not uncompressed PCM"},
        {"float", Riff({{"fmt ", Format(3, 1, 22050, 32)}, {"data", {1, 2, 3, 4}}}), "not uncompressed PCM"},
        {"no channels", Riff({{"fmt ", Format(1, 0, 22050, 8, 1)}, {"data", {1}}}), "channel count"},
        {"six channels", Riff({{"fmt ", Format(1, 6, 22050, 8)}, {"data", {1, 2, 3, 4, 5, 6}}}), "channel count"},
        {"24-bit", Riff({{"fmt ", Format(1, 1, 22050, 24)}, {"data", {1, 2, 3}}}), "bits per sample"},
        {"zero rate", Riff({{"fmt ", Format(1, 1, 0, 8)}, {"data", {1}}}), "sample rate"},
        {"block alignment wrong", Riff({{"fmt ", Format(1, 1, 22050, 16, 4)}, {"data", {1, 2, 3, 4}}}), "block alignment"},
        {"half a 16-bit sample", Riff({{"fmt ", Format(1, 1, 11025, 16)}, {"data", {1, 2, 3}}}), "partial"},
        {"data before format", Riff({{"data", {1}}, {"fmt ", Format(1, 1, 22050, 8)}}), "before the format"},
        {"no data", Riff({{"fmt ", Format(1, 1, 22050, 8)}}), "no data chunk"},
        {"no format", Riff({{"LIST", {1, 2}}}), "no format chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes file = c.file;
        WaveData wave;
        // A value no parse would leave behind, so the check for 0 below shows that a refusal
        // clears the result.
        wave.channels = 9;
        std::string error;
        EXPECT_FALSE(ParseWave(file.data(), file.size(), wave, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << "error: " << error;
        EXPECT_EQ(wave.channels, 0);
        EXPECT_EQ(wave.samples, nullptr);
    }
}

TEST(ParseWave, SurvivesEveryPrefixAndByteChange) {
    const Bytes good = Riff({{"LIST", {'x'}}, {"fmt ", Format(1, 1, 22050, 16)}, {"data", {1, 2, 3, 4}}});
    for (std::size_t n = 0; n <= good.size(); ++n) {
        // A copy of its own length, so the rest of the good file is not there to be read by
        // mistake. Both the empty and the whole file are included.
        const Bytes prefix(good.begin(), good.begin() + static_cast<long>(n));
        WaveData wave;
        std::string error;
        if (!ParseWave(prefix.data(), prefix.size(), wave, error)) {
            EXPECT_FALSE(error.empty());
        }
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (unsigned char v : {0x00, 0x01, 0x7f, 0x80, 0xff}) {
            Bytes damaged = good;
            damaged[at] = v;
            WaveData wave;
            std::string error;
            // A changed byte may be harmless, as in a sample, so either outcome is accepted. A
            // success must stay inside the buffer and a refusal must say why.
            if (ParseWave(damaged.data(), damaged.size(), wave, error)) {
                EXPECT_LE(wave.samples + wave.sampleBytes, damaged.data() + damaged.size());
            } else {
                EXPECT_FALSE(error.empty());
            }
        }
    }
}

}  // namespace
}  // namespace resources
