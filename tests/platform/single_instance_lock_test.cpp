/*
 * These tests run the lock against real processes: forked children try to take it and hand their
 * result back as an exit status, while the parent holds, releases or kills the holder. The fixture
 * points XDG_RUNTIME_DIR at a new temporary directory for each test, and children inherit that
 * setting through fork. A table at the end checks the lock names built from display names and
 * needs neither a process nor a directory.
 */
#include "platform/single_instance_lock.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace platform {
namespace {

class SingleInstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name into this array, so it must be writable. dir_ copies the
        // name before the array goes out of scope.
        char pattern[] = "/tmp/kxorb-lock-XXXXXX";
        dir_ = mkdtemp(pattern);
        setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
    }
    void TearDown() override {
        // rmdir removes only an empty directory, so the lock file has to go first.
        unlink((dir_ + "/test-lock.lock").c_str());
        rmdir(dir_.c_str());
    }
    // Tries the lock from another process, as a second copy of the program would.
    static SingleInstanceLock::Result TryFromChild() {
        const pid_t child = fork();
        if (child == 0) {
            SingleInstanceLock lock;
            // _exit skips the destructors and the exit handlers the child copied from the test
            // program. The lock therefore ends with the process and not through Release.
            _exit(static_cast<int>(lock.Acquire("test-lock")));
        }
        int status = 0;
        waitpid(child, &status, 0);
        return static_cast<SingleInstanceLock::Result>(WEXITSTATUS(status));
    }
    std::string dir_;
};

TEST_F(SingleInstanceLockTest, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    SingleInstanceLock first;
    ASSERT_EQ(first.Acquire("test-lock"), SingleInstanceLock::Result::Acquired);
    EXPECT_EQ(TryFromChild(), SingleInstanceLock::Result::HeldElsewhere);
    first.Release();
    EXPECT_EQ(TryFromChild(), SingleInstanceLock::Result::Acquired);
}

TEST_F(SingleInstanceLockTest, DiesWithItsProcess) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        SingleInstanceLock lock;
        lock.Acquire("test-lock");
        char byte = 1;
        ssize_t ignored = write(ready[1], &byte, 1);
        (void)ignored;
        // The byte above is sent after Acquire returns, so the parent's read blocks until the
        // attempt is over. The holder then sleeps until it is killed.
        pause();
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_EQ(TryFromChild(), SingleInstanceLock::Result::HeldElsewhere);
    kill(holder, SIGKILL);
    // kill returns before the process is surely gone, so the parent reaps it before trying the
    // lock again.
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(TryFromChild(), SingleInstanceLock::Result::Acquired);
}

TEST_F(SingleInstanceLockTest, IgnoresARuntimeDirectoryOthersCanWrite) {
    chmod(dir_.c_str(), 0777);
    const std::string path = SingleInstanceLock::LockPath("test-lock");
    // rfind from position 0 gives 0 only when the path starts with dir_.
    EXPECT_NE(path.rfind(dir_, 0), 0u) << path;
    chmod(dir_.c_str(), 0700);
    EXPECT_EQ(SingleInstanceLock::LockPath("test-lock"), dir_ + "/test-lock.lock");
}

// One copy per display: the screen number is the same display, another
// display or host is another lock, and nothing in a display's name reaches
// the file name as a path.
TEST(InstanceLockNameTest, OneNamePerDisplay) {
    const struct {
        const char* x;
        const char* wayland;
        const char* name;
    } kCases[] = {
        {":0", nullptr, "Screen_Saver_KD-x_0"},
        {":0.1", nullptr, "Screen_Saver_KD-x_0"},
        {":1", nullptr, "Screen_Saver_KD-x_1"},
        {"localhost:10.0", nullptr, "Screen_Saver_KD-xlocalhost_10"},
        {"/tmp/launch-x/org.x:0", nullptr, "Screen_Saver_KD-x_tmp_launch-x_org.x_0"},
        {":0", "wayland-0", "Screen_Saver_KD-x_0"},
        {"", "wayland-0", "Screen_Saver_KD-wwayland-0"},
        {nullptr, "../../etc/x", "Screen_Saver_KD-w.._.._etc_x"},
        {nullptr, nullptr, "Screen_Saver_KD"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << (c.x ? c.x : "(none)") << " / " << (c.wayland ? c.wayland : "(none)"));
        const std::string name = InstanceLockName("Screen_Saver_KD", c.x, c.wayland);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(name.find('/'), std::string::npos);
    }
}

}  // namespace
}  // namespace platform
