/*
 * Builds small folder trees in scratch directories and compares what the listing functions return
 * with what was put there. The functions differ on a folder that can't be opened: ListPictureFiles
 * and CheckDirectoryOpens throw a DirectoryError, while ListSubdirectories and
 * DeferredPictureFiles come back empty. DeferredPictureFiles also keeps state between calls, so
 * the order of its steps is part of that test. NormalDirectory is checked on path strings and the
 * working directory, without a scratch folder.
 */
#include "pictures/picture_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/scratch_dir.h"

namespace pictures {
using support::ScratchDir;
using support::WriteFile;
namespace {

TEST(ListPictureFiles, ListsVisibleRegularJpgFilesInAnyCaseSortedByName) {
    ScratchDir dir;
    for (const char* name : {"b.jpg", "A.JPG", "c.Jpg", "d.jpeg", "e.jpg.txt", "f.png", ".hidden.jpg",
                             "jpg", "space in name.jpg"}) {
        WriteFile(dir / name, "");
    }
    // These entries have the right ending, so only their type decides. A link counts by its target
    // and is listed under its own name; a folder, a dangling link and a pipe are left out.
    std::filesystem::create_directory(dir / "folder.jpg");
    ASSERT_EQ(symlink("b.jpg", (dir / "link.jpg").c_str()), 0);
    ASSERT_EQ(symlink("nowhere.jpg", (dir / "dangling.jpg").c_str()), 0);
    ASSERT_EQ(mkfifo((dir / "pipe.jpg").c_str(), 0600), 0);

    // The results are full paths, starting with the directory that was passed in.
    const std::vector<std::string> expected = {dir / "A.JPG", dir / "b.jpg", dir / "c.Jpg",
                                               dir / "link.jpg", dir / "space in name.jpg"};
    EXPECT_EQ(ListPictureFiles(dir.Path()), expected);
}

TEST(ListPictureFiles, ADirectoryThatCantBeOpenedFailsWithItsName) {
    ScratchDir dir;
    WriteFile(dir / "file", "");
    // Made and removed again, which shows that the file system accepts the name and leaves it
    // missing for the listing. The expected message has a question mark for the line break, so it
    // stays on one line.
    std::filesystem::create_directory(dir / "two\nlines");
    std::filesystem::remove(dir / "two\nlines");
    struct Case {
        std::string directory;
        std::string message;
    };
    const Case cases[] = {
        {dir / "missing", "Cannot open directory " + dir / "missing" + ": No such file or directory"},
        {dir / "file", "Cannot open directory " + dir / "file" + ": Not a directory"},
        {dir / "two\nlines", "Cannot open directory " + dir / "two?lines" + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directory);
        try {
            // Returning normally is a failure too: without the line after this call, a listing
            // that didn't throw would pass unnoticed.
            ListPictureFiles(c.directory);
            ADD_FAILURE() << "no error";
        } catch (const DirectoryError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

// Unlike the picture listing, this one returns bare names. The link to b is kept because its
// target is a directory; the link to file.jpg is not.
TEST(ListSubdirectories, ListsVisibleDirectoriesAndLinksToThemSortedByName) {
    ScratchDir dir;
    for (const char* name : {"b", "A", ".hidden", "with space"}) std::filesystem::create_directory(dir / name);
    WriteFile(dir / "file.jpg", "");
    ASSERT_EQ(symlink("b", (dir / "link").c_str()), 0);
    ASSERT_EQ(symlink("file.jpg", (dir / "file link").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", (dir / "dangling").c_str()), 0);
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(ListSubdirectories(dir.Path()), (std::vector<std::string>{"A", "b", "link", "with space"}));
    // A missing path and a plain file give an empty list, with no exception to catch.
    EXPECT_TRUE(ListSubdirectories(dir / "missing").empty());
    EXPECT_TRUE(ListSubdirectories(dir / "file.jpg").empty());
}

TEST(DeferredPictureFiles, ReadsTheFolderWhenFirstAskedAndKeepsWhatItRead) {
    ScratchDir dir;
    std::filesystem::create_directory(dir / "sub");
    DeferredPictureFiles files;
    files.Follow(dir.Path());
    WriteFile(dir / "a.jpg", "");  // after Follow, before the first look: seen
    // This first call reads the folder. The next one must return the same list although b.jpg has
    // been added meanwhile.
    EXPECT_EQ(files.Files(), std::vector<std::string>{dir / "a.jpg"});
    WriteFile(dir / "b.jpg", "");  // after the first look: not seen
    EXPECT_EQ(files.Files(), std::vector<std::string>{dir / "a.jpg"});
    // The path is unchanged, yet Follow must still drop the stored list, or b.jpg would stay
    // unseen.
    files.Follow(dir.Path());  // following again reads again
    EXPECT_EQ(files.Files(), (std::vector<std::string>{dir / "a.jpg", dir / "b.jpg"}));
    files.Follow(dir / "sub");
    EXPECT_TRUE(files.Files().empty());
    files.Follow(dir / "missing");
    EXPECT_TRUE(files.Files().empty());
    // The followed path is kept even though it can't be listed.
    EXPECT_EQ(files.Directory(), dir / "missing");
}

TEST(CheckDirectoryOpens, FailsAsTheListingWouldAndPassesAnOpenableOne) {
    ScratchDir dir;
    WriteFile(dir / "file", "");
    EXPECT_NO_THROW(CheckDirectoryOpens(dir.Path()));
    for (const std::string& bad : {dir / "missing", dir / "file"}) {
        SCOPED_TRACE(bad);
        std::string listed;
        std::string checked;
        try { ListPictureFiles(bad); } catch (const DirectoryError& e) { listed = e.what(); }
        try { CheckDirectoryOpens(bad); } catch (const DirectoryError& e) { checked = e.what(); }
        // Both strings stay empty if nothing throws, and two empty strings would compare equal.
        // This line rules that out.
        EXPECT_FALSE(checked.empty());
        EXPECT_EQ(checked, listed);
    }
}

TEST(NormalDirectory, MakesPathsAbsoluteAndLexicallyNormal) {
    struct Case {
        std::string path;
        std::string normal;
    };
    // The expected results don't depend on whether the folders exist. In /a/../../b the first pair
    // of dots cancels a and the second has nothing left to remove at the root, which leaves /b. A
    // working directory of / gets its own case, since joining it with /pics would give two
    // slashes.
    const Case cases[] = {
        {"/", "/"},
        {"//", "/"},
        {"/a/b/", "/a/b"},
        {"/a//b", "/a/b"},
        {"/a/./b/../c", "/a/c"},
        {"/..", "/"},
        {"/a/../../b", "/b"},
        {"", ""},
        {"pics", WorkingDirectory() == "/" ? "/pics" : WorkingDirectory() + "/pics"},
        {".", WorkingDirectory()},
    };
    for (const Case& c : cases) {
        // The brackets show where the path starts and ends in a failure message.
        SCOPED_TRACE("[" + c.path + "]");
        EXPECT_EQ(NormalDirectory(c.path), c.normal);
    }
}

}  // namespace
}  // namespace pictures
