/*
 * Checks when a run's own picture files are counted and when the count drops to zero, and that the
 * reason reaches stderr once. The first test blocks picture threads on a future and gives them up;
 * PictureFiles is never handed those threads, so the two meet only in the shared count behind
 * StuckPictureThreads(). The second covers a missing folder and a run with pictures off.
 */
#include "shell/picture_services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "config/settings.h"
#include "pictures/picture_thread.h"
#include "tests/support/scratch_dir.h"

namespace shell {
namespace {

using support::ScratchDir;
using support::WriteFile;

config::Settings PicturesIn(const std::string& directory) {
    config::Settings settings;
    settings.usePics = true;
    settings.pictureDirectory = directory;
    return settings;
}

// A run's picture files: the listing's, until reads of the folder given up
// and still waiting reach the bound; then none, said once, until one returns.
TEST(PictureFilesTest, NoneWhileTwoReadsOfTheFolderAreStuck) {
    ScratchDir dir;
    WriteFile(dir / "a.jpg", "");
    WriteFile(dir / "b.jpg", "");
    PictureFiles files(PicturesIn(dir.Path()), pictures::DecodeWait::kUntilDone);
    ASSERT_EQ(files.Count(), 2);
    EXPECT_EQ(files.Path(1), dir / "b.jpg");

    std::promise<void> answer;
    // Shared, because every thread's lambda keeps its own copy and waits on it; one set_value then
    // releases them all.
    std::shared_future<void> answered = answer.get_future().share();
    pictures::PictureThread stuck[pictures::kMaxStuckPictureThreads];
    for (pictures::PictureThread& t : stuck) {
        ASSERT_TRUE(t.Start("kxorb-test", [answered] { answered.wait(); }));
    }
    stuck[0].GiveUp();
    EXPECT_EQ(files.Count(), 2) << "one stuck read is below the bound";
    stuck[1].GiveUp();
    // The capture spans two Count() calls, so the exact comparison below also fails if the message
    // is printed twice.
    testing::internal::CaptureStderr();
    EXPECT_EQ(files.Count(), 0);
    EXPECT_EQ(files.Count(), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said,
              "kxorb-saver: the picture folder has stopped answering (2 reads still waiting): "
              "no pictures of your own until one returns\n");

    answer.set_value();
    // The threads return in their own time after the release, so the count is polled, for two
    // seconds at most.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (pictures::StuckPictureThreads() > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(files.Count(), 2) << "back once the reads returned";
}

// A folder that can't be read has no files, said once; a run with pictures
// off lists nothing at all.
TEST(PictureFilesTest, AFolderThatCantBeReadIsSaidOnce) {
    ScratchDir dir;
    testing::internal::CaptureStderr();
    PictureFiles missing(PicturesIn(dir / "missing"), pictures::DecodeWait::kUntilDone);
    EXPECT_EQ(missing.Count(), 0);
    EXPECT_EQ(missing.Count(), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    // rfind from position 0 is a prefix test; the rest of the line is left open.
    EXPECT_EQ(said.rfind("kxorb-saver: no pictures of your own: ", 0), 0u) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;

    config::Settings off = PicturesIn(dir.Path());
    off.usePics = false;
    // With a picture in the folder, a count of 0 can only come from usePics being off.
    WriteFile(dir / "a.jpg", "");
    PictureFiles none(off, pictures::DecodeWait::kUntilDone);
    EXPECT_EQ(none.Count(), 0);
}

}  // namespace
}  // namespace shell
