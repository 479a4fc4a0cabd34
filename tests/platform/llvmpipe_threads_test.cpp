#include "platform/llvmpipe_threads.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace platform {
namespace {

constexpr const char* kVariable = "LP_NUM_THREADS";

// The user's own value stands whenever llvmpipe would read a number from
// it; otherwise (unset, empty, no number) the saver chooses for the size.
struct UserValueCase {
    const char* value;  // null: unset
    bool saverChooses;
};

TEST(LlvmpipeThreadsToSet, UserValueWinsWhenLlvmpipeReadsANumber) {
    const UserValueCase cases[] = {
        // The user chose a count: left alone, whatever the size.
        {"4", false},
        {"1", false},
        {"0", false},     // llvmpipe then draws on the calling thread
        {" 2", false},    // strtol skips leading blanks
        {"0x3", false},   // and reads any base
        {"-1", false},    // not ours to judge: llvmpipe reads it
        {"16cores", false},
        // Nothing llvmpipe can read: it would use its default, one thread
        // per CPU, as if unset.
        {nullptr, true},
        {"", true},
        {"lots", true},
        {" ", true},
    };
    for (const UserValueCase& c : cases) {
        SCOPED_TRACE(c.value ? std::string("\"") + c.value + "\"" : std::string("unset"));
        const std::optional<int> set = LlvmpipeThreadsToSet(c.value, 1280, 720);
        EXPECT_EQ(set.has_value(), c.saverChooses);
        if (set) {
            EXPECT_EQ(*set, LlvmpipeThreadsFor(1280, 720));
        }
    }
}

// The sizes a saver runs at: the ordinary ones on one or two threads, no
// more threads for a smaller drawing than for a larger one, and no drawing
// gets all the CPUs unless it is larger than every measured size.
TEST(LlvmpipeThreadsFor, FewThreadsAtOrdinarySizesAndNeverFewerForMorePixels) {
    struct SizeCase {
        int width, height;
    };
    // In order of their pixels.
    const SizeCase sizes[] = {{565, 317},   {1024, 768},  {1280, 720},  {1366, 768}, {2304, 768},
                              {1920, 1080}, {1920, 1200}, {2560, 1440}, {3440, 1440}, {3840, 2160}};
    int previous = 0;
    for (const SizeCase& s : sizes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        const int threads = LlvmpipeThreadsFor(s.width, s.height);
        EXPECT_GE(threads, previous);
        EXPECT_GE(threads, 0);
        previous = threads;
        if (s.width * s.height <= 1920 * 1080) {
            EXPECT_LE(threads, 2);
        }
    }
    EXPECT_GT(LlvmpipeThreadsFor(3840, 2160), LlvmpipeThreadsFor(1920, 1080));
}

TEST(LlvmpipeThreadsToSet, NothingForNoDrawingOrOneBeyondTheTable) {
    EXPECT_FALSE(LlvmpipeThreadsToSet(nullptr, 0, 0));
    EXPECT_FALSE(LlvmpipeThreadsToSet(nullptr, 1280, 0));
    EXPECT_FALSE(LlvmpipeThreadsToSet(nullptr, -1280, 720));
    EXPECT_TRUE(LlvmpipeThreadsToSet(nullptr, 3840, 2160));
    EXPECT_FALSE(LlvmpipeThreadsToSet(nullptr, 7680, 4320));  // llvmpipe's default: all the CPUs
    // Width times height overflows an int here.
    EXPECT_FALSE(LlvmpipeThreadsToSet(nullptr, 65535, 65535));
}

// The variable is set while the driver loads and the environment is as the
// user had it afterwards.
class ScopedThreadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* value = std::getenv(kVariable)) saved_ = value;
    }
    void TearDown() override {
        if (saved_)
            setenv(kVariable, saved_->c_str(), 1);
        else
            unsetenv(kVariable);
    }
    static std::optional<std::string> Current() {
        const char* value = std::getenv(kVariable);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }

private:
    std::optional<std::string> saved_;
};

TEST_F(ScopedThreadsTest, UnsetIsSetForTheLoadAndUnsetAgain) {
    unsetenv(kVariable);
    {
        const ScopedLlvmpipeThreads threads(1280, 720);
        EXPECT_EQ(Current(), std::to_string(LlvmpipeThreadsFor(1280, 720)));
    }
    EXPECT_EQ(Current(), std::nullopt);
}

TEST_F(ScopedThreadsTest, ValueWithoutANumberIsReplacedForTheLoadAndComesBack) {
    for (const char* value : {"", "lots"}) {
        SCOPED_TRACE(value);
        setenv(kVariable, value, 1);
        {
            const ScopedLlvmpipeThreads threads(1920, 1080);
            EXPECT_EQ(Current(), std::to_string(LlvmpipeThreadsFor(1920, 1080)));
        }
        EXPECT_EQ(Current(), std::string(value));
    }
}

TEST_F(ScopedThreadsTest, UsersNumberIsNeverTouched) {
    setenv(kVariable, "7", 1);
    {
        const ScopedLlvmpipeThreads threads(1280, 720);
        EXPECT_EQ(Current(), std::string("7"));
    }
    EXPECT_EQ(Current(), std::string("7"));
}

TEST_F(ScopedThreadsTest, NoDrawingSetsNothing) {
    unsetenv(kVariable);
    {
        const ScopedLlvmpipeThreads threads(0, 0);
        EXPECT_EQ(Current(), std::nullopt);
    }
    EXPECT_EQ(Current(), std::nullopt);
}

}  // namespace
}  // namespace platform
