#include "pictures/picture_thread.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "pictures/picture_folder.h"
#include "pictures/picture_folder_listing.h"
#include "tests/support/scratch_dir.h"

namespace pictures {
namespace {

using support::ScratchDir;
using support::WriteFile;

// Waits up to two seconds for `done`.
template <typename Condition>
bool Eventually(Condition done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A picture thread stuck for good must not keep the program's descriptors
// open: the display connection, closed on the way out, releases the grabs
// only when no copy of it is left. Here the write end of a pipe stands for
// it: closed by the program while the thread is still blocked, the read end
// sees the end at once.
TEST(PictureThread, HoldsNoneOfTheProgramsDescriptors) {
    int pipeFds[2];
    ASSERT_EQ(pipe2(pipeFds, O_CLOEXEC), 0);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<int> seen;
    std::future<int> whatTheThreadSaw = seen.get_future();
    PictureThread thread;
    ASSERT_TRUE(thread.Start("kxorb-test", [&seen, released, fd = pipeFds[1]] {
        seen.set_value(fcntl(fd, F_GETFD) == -1 ? errno : 0);
        released.wait();  // stuck, as in a read of a share that doesn't answer
    }));
    EXPECT_EQ(whatTheThreadSaw.get(), EBADF) << "the thread can use the program's descriptor";

    ASSERT_EQ(close(pipeFds[1]), 0);
    char byte;
    EXPECT_EQ(read(pipeFds[0], &byte, 1), 0) << "the blocked thread holds a copy of the write end";
    close(pipeFds[0]);
    release.set_value();
}

// Given up while still in its call, a thread counts as stuck until it
// returns; one whose result was taken, or that returned, never does.
TEST(PictureThread, CountsTheGivenUpUntilTheyReturn) {
    ASSERT_EQ(StuckPictureThreads(), 0);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    {
        std::vector<PictureThread> threads(3);
        for (PictureThread& t : threads) ASSERT_TRUE(t.Start("kxorb-test", [released] { released.wait(); }));
        threads[0].GiveUp();
        EXPECT_EQ(StuckPictureThreads(), 1);
        threads[0].GiveUp();
        EXPECT_EQ(StuckPictureThreads(), 1) << "given up twice, counted once";
        threads[1].Release();
        EXPECT_EQ(StuckPictureThreads(), 1) << "a released thread is not stuck";
    }  // the third goes with its owner: given up
    EXPECT_EQ(StuckPictureThreads(), 2);
    release.set_value();
    EXPECT_TRUE(Eventually([] { return StuckPictureThreads() == 0; }));

    PictureThread returned;
    std::promise<void> ran;
    ASSERT_TRUE(returned.Start("kxorb-test", [&ran] { ran.set_value(); }));
    ran.get_future().wait();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    returned.GiveUp();
    EXPECT_EQ(StuckPictureThreads(), 0) << "a thread that returned is not stuck";
}

TEST(PictureFolderListing, ListsOnItsThreadAndSaysWhyAFolderCantBeRead) {
    ScratchDir dir;
    WriteFile(dir / "b.jpg", "");
    WriteFile(dir / "a.JPG", "");
    WriteFile(dir / "notes.txt", "");
    PictureFolderListing listing;
    EXPECT_FALSE(listing.Ready(false)) << "not started";
    listing.Start(dir.Path());
    ASSERT_TRUE(Eventually([&] { return listing.Ready(false); }));
    EXPECT_EQ(listing.Files(), ListPictureFiles(dir.Path()));
    EXPECT_EQ(listing.Files().size(), 2u);
    EXPECT_TRUE(listing.Problem().empty());

    std::string expected;
    try {
        ListPictureFiles(dir / "missing");
    } catch (const DirectoryError& error) {
        expected = error.what();
    }
    ASSERT_FALSE(expected.empty());
    listing.Start(dir / "missing");
    ASSERT_TRUE(listing.Ready(true));
    EXPECT_TRUE(listing.Files().empty());
    EXPECT_EQ(listing.Problem(), expected);
    EXPECT_EQ(StuckPictureThreads(), 0);
}

}  // namespace
}  // namespace pictures
