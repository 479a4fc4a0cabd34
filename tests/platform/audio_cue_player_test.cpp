#include "platform/audio_cue_player.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

void Put16(std::vector<unsigned char>& out, unsigned value) {
    out.push_back(static_cast<unsigned char>(value & 0xff));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xff));
}

void Put32(std::vector<unsigned char>& out, unsigned value) {
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

// A mono PCM RIFF WAVE of `count` samples all of one value.
std::vector<unsigned char> ConstantWave(int rate, int bits, int value, int count) {
    const unsigned bytesPerSample = static_cast<unsigned>(bits / 8);
    const unsigned dataBytes = static_cast<unsigned>(count) * bytesPerSample;
    std::vector<unsigned char> w;
    for (char c : std::string("RIFF")) w.push_back(static_cast<unsigned char>(c));
    Put32(w, 36 + dataBytes);
    for (char c : std::string("WAVEfmt ")) w.push_back(static_cast<unsigned char>(c));
    Put32(w, 16);
    Put16(w, 1);  // PCM
    Put16(w, 1);  // mono
    Put32(w, static_cast<unsigned>(rate));
    Put32(w, static_cast<unsigned>(rate) * bytesPerSample);
    Put16(w, bytesPerSample);
    Put16(w, static_cast<unsigned>(bits));
    for (char c : std::string("data")) w.push_back(static_cast<unsigned char>(c));
    Put32(w, dataBytes);
    for (int i = 0; i < count; ++i) {
        if (bits == 8) {
            w.push_back(static_cast<unsigned char>(value));
        } else {
            Put16(w, static_cast<unsigned>(value) & 0xffff);
        }
    }
    return w;
}

void Wait(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// A player on SDL's disk driver, which writes what the device plays to a
// file, in the device's format, paced in real time.
class DiskAudioTest : public testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/kxorb_audio_XXXXXX";
        const int fd = mkstemp(name);
        ASSERT_GE(fd, 0);
        close(fd);
        path_ = name;
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
        player_ = std::make_unique<AudioCuePlayer>();
    }
    void TearDown() override {
        player_.reset();
        std::remove(path_.c_str());
    }

    // Closes the device and reads what it played as 16-bit samples.
    std::vector<int> Played() {
        player_.reset();
        std::ifstream in(path_, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
        std::vector<int> samples;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            samples.push_back(static_cast<std::int16_t>(
                static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8)));
        }
        return samples;
    }

    static int CountNear(const std::vector<int>& samples, int value, int tolerance) {
        int n = 0;
        for (int s : samples) {
            n += std::abs(s - value) <= tolerance;
        }
        return n;
    }

    std::string path_;
    std::unique_ptr<AudioCuePlayer> player_;
};

struct FormatCase {
    const char* what;
    int rate;
    int bits;
    int value;     // the cue's sample value
    int expected;  // as a 16-bit device sample
    int tolerance;
};

// Each cue format reaches the device converted to its 16-bit mono 22,050 Hz:
// the whole cue, at the device's rate, with its value kept.
TEST_F(DiskAudioTest, WritesTheCueSamplesInTheDeviceFormat) {
    // Resampling from 11,025 Hz filters: the level comes within a percent.
    const FormatCase cases[] = {
        {"8-bit 22050", 22050, 8, 0xc0, 0x4000, 0},
        {"8-bit 11025", 11025, 8, 0x40, -0x4000, 160},
        {"16-bit 11025", 11025, 16, 12345, 12345, 120},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const int count = c.rate / 5;  // 0.2 s
        const std::vector<unsigned char> wave = ConstantWave(c.rate, c.bits, c.value, count);
        ASSERT_TRUE(player_->PlayWave(wave.data(), wave.size()));
        EXPECT_EQ(player_->DeviceRate(), 22050);
        EXPECT_EQ(player_->DeviceChannels(), 1);
        Wait(0.6);
        const std::vector<int> samples = Played();
        const int deviceSamples = 22050 / 5;
        const int heard = CountNear(samples, c.expected, c.tolerance);
        EXPECT_GT(heard, deviceSamples * 95 / 100);
        EXPECT_LT(heard, deviceSamples * 105 / 100);
    }
}

// A new cue cuts off the one still playing and starts at once.
TEST_F(DiskAudioTest, ANewCueCutsOffTheOldOne) {
    const std::vector<unsigned char> longCue = ConstantWave(22050, 8, 0xc0, 22050 * 3);
    const std::vector<unsigned char> shortCue = ConstantWave(22050, 8, 0x40, 22050 / 4);
    ASSERT_TRUE(player_->PlayWave(longCue.data(), longCue.size()));
    Wait(0.4);
    ASSERT_TRUE(player_->PlayWave(shortCue.data(), shortCue.size()));
    Wait(0.6);
    const std::vector<int> samples = Played();

    const int firstPlayed = CountNear(samples, 0x4000, 0);
    const int secondPlayed = CountNear(samples, -0x4000, 0);
    EXPECT_GT(firstPlayed, 0);
    EXPECT_LT(firstPlayed, 22050);  // well short of its three seconds
    EXPECT_GT(secondPlayed, 22050 / 4 * 95 / 100);
    EXPECT_LT(secondPlayed, 22050 / 4 * 105 / 100);
    // Nothing of the first cue after the second began.
    std::size_t firstOfSecond = 0;
    while (firstOfSecond < samples.size() && samples[firstOfSecond] != -0x4000) {
        ++firstOfSecond;
    }
    for (std::size_t i = firstOfSecond; i < samples.size(); ++i) {
        ASSERT_NE(samples[i], 0x4000) << "sample " << i;
    }
}

// Runs body with stderr sent to a file; returns what was written there.
template <typename Body>
std::string StderrOf(Body body) {
    std::fflush(stderr);
    char name[] = "/tmp/kxorb_stderr_XXXXXX";
    const int fd = mkstemp(name);
    const int saved = dup(2);
    dup2(fd, 2);
    body();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    close(fd);
    std::ifstream in(name);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(name);
    return text;
}

struct NoDeviceCase {
    const char* what;
    const char* driver;
    const char* device;  // AUDIODEV, or nullptr
};

// No sound device: every cue fails, quietly, and the device is not tried
// again on later cues.
TEST(AudioNoDeviceTest, FailsSilently) {
    const NoDeviceCase cases[] = {
        {"ALSA without that device", "alsa", "kxorb_no_such_device"},
        {"no such driver", "kxorb_no_such_driver", nullptr},
    };
    const std::vector<unsigned char> cue = ConstantWave(22050, 8, 0x90, 2205);
    for (const NoDeviceCase& c : cases) {
        SCOPED_TRACE(c.what);
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        if (c.device != nullptr) {
            setenv("AUDIODEV", c.device, 1);
        } else {
            unsetenv("AUDIODEV");
        }
        const std::string noise = StderrOf([&] {
            AudioCuePlayer player;
            EXPECT_FALSE(player.PlayWave(cue.data(), cue.size()));
            EXPECT_FALSE(player.PlayWave(cue.data(), cue.size()));
            EXPECT_FALSE(player.PlayCue("BEEP1"));
            EXPECT_EQ(player.DeviceRate(), 0);
        });
        EXPECT_EQ(noise, "");
    }
    unsetenv("AUDIODEV");
}

// With a device, the embedded cues play by name; a name that is not a cue,
// or bytes that are not a PCM WAVE, fail.
TEST(AudioDummyDeviceTest, PlaysEmbeddedCuesByName) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioCuePlayer player;
    const std::string noise = StderrOf([&] {
        for (const char* name : {"BEEP1", "BEEP2", "BEEP3", "BEEP4", "CLUNK", "CHATTER1",
                                 "CHATTER2", "CHATTER3", "SHOOT", "RIVAL", "SABREON", "CUT",
                                 "SABREOFF"}) {
            EXPECT_TRUE(player.PlayCue(name)) << name;
        }
    });
    EXPECT_EQ(noise, "");
    EXPECT_FALSE(player.PlayCue("BEEP5"));
    EXPECT_FALSE(player.PlayCue("TITLE"));  // a picture, not a sound
    std::vector<unsigned char> broken = ConstantWave(22050, 8, 0x90, 100);
    broken.resize(30);
    EXPECT_FALSE(player.PlayWave(broken.data(), broken.size()));
    const std::vector<unsigned char> good = ConstantWave(22050, 8, 0x90, 100);
    EXPECT_TRUE(player.PlayWave(good.data(), good.size()));
}

// SDL installs no signal handlers of its own: SIGTERM still ends a process
// whose sound is open.
TEST(AudioDummyDeviceTest, SigtermStillEndsTheProcess) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        AudioCuePlayer player;
        const std::vector<unsigned char> cue = ConstantWave(22050, 8, 0x90, 22050);
        if (!player.PlayWave(cue.data(), cue.size())) {
            _exit(3);
        }
        kill(getpid(), SIGTERM);
        Wait(2.0);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

}  // namespace
}  // namespace platform
