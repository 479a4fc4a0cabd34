#include "config/picture_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/config/scratch_dir.h"

namespace config {
namespace {

TEST(ListPictureFiles, ListsVisibleRegularJpgFilesInAnyCaseSortedByName) {
    ScratchDir dir;
    // Only the last extension counts, so "e.jpg.txt" is out, and "jpg" has no extension at all.
    for (const char* name : {"b.jpg", "A.JPG", "c.Jpg", "d.jpeg", "e.jpg.txt", "f.png", ".hidden.jpg",
                             "jpg", "space in name.jpg"}) {
        WriteFile(dir / name, "");
    }
    std::filesystem::create_directory(dir / "folder.jpg");
    ASSERT_EQ(symlink("b.jpg", (dir / "link.jpg").c_str()), 0);
    ASSERT_EQ(symlink("nowhere.jpg", (dir / "dangling.jpg").c_str()), 0);
    // The name fits but the type doesn't: opening a pipe for reading would wait for a writer.
    ASSERT_EQ(mkfifo((dir / "pipe.jpg").c_str(), 0600), 0);

    const std::vector<std::string> expected = {dir / "A.JPG", dir / "b.jpg", dir / "c.Jpg",
                                               dir / "link.jpg", dir / "space in name.jpg"};
    EXPECT_EQ(ListPictureFiles(dir.Path()), expected);
}

TEST(ListPictureFiles, ADirectoryThatCantBeOpenedFailsWithItsName) {
    ScratchDir dir;
    WriteFile(dir / "file", "");
    std::filesystem::create_directory(dir / "two\nlines");
    std::filesystem::remove(dir / "two\nlines");
    struct Case {
        std::string directory;
        std::string message;
    };
    // "/" binds tighter than "+", so each path is joined before the message is put together. The
    // line break in a name is shown as "?", which keeps the message on one line.
    const Case cases[] = {
        {dir / "missing", "Cannot open directory " + dir / "missing" + ": No such file or directory"},
        {dir / "file", "Cannot open directory " + dir / "file" + ": Not a directory"},
        {dir / "two\nlines", "Cannot open directory " + dir / "two?lines" + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directory);
        try {
            ListPictureFiles(c.directory);
            ADD_FAILURE() << "no error";
        } catch (const DirectoryError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(NormalDirectory, MakesPathsAbsoluteAndLexicallyNormal) {
    struct Case {
        std::string path;
        std::string normal;
    };
    // Only the text of the path is worked on, so none of these need exist: in "/a/./b/../c" the
    // "." goes and ".." cancels b, leaving "/a/c". ".." at the root stays there. The empty path
    // stays empty, while "." becomes the working directory. "pics" has its own branch for "/",
    // where plain joining would expect "//pics".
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
        SCOPED_TRACE("[" + c.path + "]");
        EXPECT_EQ(NormalDirectory(c.path), c.normal);
    }
}

}  // namespace
}  // namespace config
