// Saving respects the settings file's own permissions: a file the user can't
// write (read-only, or owned by someone else) is never replaced behind their
// back by the rename, though the folder would allow it. Each save runs in a
// child process as an ordinary user: when the test runs as root, a
// throwaway uid with no account; otherwise the test's own user, and the
// cases that need a file of someone else are left out.
#include "config/settings_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "config/ini_file.h"
#include "config/settings.h"
#include "tests/support/scratch_dir.h"

namespace config {
using support::ScratchDir;
using support::WriteFile;
using support::ReadFile;
namespace {

// These three ids matter only when the test runs as root. The two user ids must differ, or a file
// of kSomeoneElse would count as the saving user's own.
constexpr uid_t kThrowawayUser = 61234;
constexpr uid_t kSomeoneElse = 61235;
constexpr gid_t kThrowawayGroup = 61234;

// The outcome as the parent sees it: message holds the exception's text from the child, or a note
// that the pipe or the child itself failed.
struct SaveResult {
    bool ok = false;
    std::string message;
};

// SaveSettingsFile of the default values into `path`, as `uid`.
SaveResult SaveAs(uid_t uid, gid_t gid, const std::string& path) {
    // The child works on its own copy of memory after the fork, so the error text can come back
    // only through a pipe.
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {false, "pipe failed"};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        // Groups go first and the user id last, because a process that has given up root may no
        // longer change its groups. Setting the real, effective and saved ids together leaves no
        // way back to root.
        if (getuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 ||
                              setresuid(uid, uid, uid) != 0)) {
            // 3 keeps a failed change of user apart from 0 (saved) and 1 (the save threw).
            _exit(3);
        }
        int status = 0;
        std::string message;
        try {
            SaveSettingsFile(Settings{}, path);
        } catch (const std::exception& error) {
            message = error.what();
            status = 1;
        }
        ssize_t ignored = write(pipeFds[1], message.data(), message.size());
        (void)ignored;
        // Leaves without running the exit handlers or flushing the output buffers copied from the
        // test process.
        _exit(status);
    }
    // The read loop ends only when no write end is open, so the parent must close its own copy
    // first.
    close(pipeFds[1]);
    std::string message;
    char buffer[512];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) message.append(buffer, n);
    close(pipeFds[0]);
    int status = 0;
    // Waiting comes after the pipe is drained: a child blocked on a full pipe would never exit.
    waitpid(child, &status, 0);
    // The number in the text is the raw wait status, not the exit code: on Linux, exit code 3
    // shows as 768.
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) return {false, "the child failed: " + std::to_string(status)};
    return {WEXITSTATUS(status) == 0, message};
}

// Who owns the settings file before the save; kNone means that no file is made.
enum class Owner { kNone, kUser, kOther };

TEST(SettingsPermissions, ASaveReplacesOnlyAFileTheUserMayWrite) {
    const bool root = getuid() == 0;
    const uid_t user = root ? kThrowawayUser : getuid();
    const gid_t group = root ? kThrowawayGroup : getgid();
    struct Case {
        const char* what;
        Owner owner;
        mode_t fileMode;
        mode_t folderMode;
        bool saved;
        const char* reason;  // part of the message when not saved
    };
    const Case cases[] = {
        {"own file", Owner::kUser, 0644, 0755, true, ""},
        {"own private file in a private folder", Owner::kUser, 0600, 0700, true, ""},
        {"no file yet", Owner::kNone, 0, 0755, true, ""},
        {"own read-only file", Owner::kUser, 0444, 0755, false, "read-only"},
        {"own file with no permissions", Owner::kUser, 0000, 0755, false, "Permission denied"},
        {"someone else's file", Owner::kOther, 0644, 0755, false, "another user"},
        {"someone else's file that anyone may write", Owner::kOther, 0666, 0755, false, "another user"},
        {"own file in a read-only folder", Owner::kUser, 0644, 0555, false, "cannot create a file"},
        {"no file, read-only folder", Owner::kNone, 0, 0555, false, "cannot create a file"},
    };
    ScratchDir scratch;
    // The child may run under another uid and must be able to pass through this folder to reach
    // the case folders.
    ASSERT_EQ(chmod(scratch.Path().c_str(), 0755), 0);
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Giving a file to another user takes root.
        if (c.owner == Owner::kOther && !root) {
            std::printf("skipped without root: %s\n", c.what);
            continue;
        }
        const std::string folder = scratch / ("case" + std::to_string(index++));
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        const std::string path = folder + "/settings.ini";
        // Delay=7 differs from the default 20, so a save that went through shows in the text.
        const std::string before = "[Misc]\nDelay=7\n; the user's own line\n";
        if (c.owner != Owner::kNone) {
            WriteFile(path, before);
            const uid_t owner = c.owner == Owner::kUser ? user : kSomeoneElse;
            if (root) {
                ASSERT_EQ(chown(path.c_str(), owner, group), 0);
            }
            // Set after writing, since modes such as 0444 would stop an ordinary user from filling
            // the file, and set explicitly so that the umask has no say.
            ASSERT_EQ(chmod(path.c_str(), c.fileMode), 0);
        }
        if (root) {
            // The folder belongs to the saving user even when the file does not, so a refusal has
            // to come from the file's owner or mode.
            ASSERT_EQ(chown(folder.c_str(), user, group), 0);
        }
        // Comes last because an ordinary user can't create the file in a 0555 folder.
        ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);

        const SaveResult result = SaveAs(user, group, path);
        // Opens the folder again so that its entries can be deleted.
        chmod(folder.c_str(), 0755);
        EXPECT_EQ(result.ok, c.saved) << result.message;
        struct stat after {};
        const bool exists = stat(path.c_str(), &after) == 0;
        if (c.saved) {
            ASSERT_TRUE(exists);
            EXPECT_NE(ReadFile(path).find("Delay=20\n"), std::string::npos);
            EXPECT_EQ(after.st_uid, user);
            if (c.owner != Owner::kNone) {
                // The mask drops the file type bits: 0100644 becomes 0644.
                EXPECT_EQ(after.st_mode & 07777, c.fileMode);
                EXPECT_NE(ReadFile(path).find("; the user's own line\n"), std::string::npos);
            }
        } else {
            // A pipe or child failure also gives ok == false, but its text lacks the path, so it
            // can't pass for a refused save.
            EXPECT_NE(result.message.find(path), std::string::npos) << result.message;
            EXPECT_NE(result.message.find(c.reason), std::string::npos) << result.message;
            EXPECT_EQ(exists, c.owner != Owner::kNone);
            if (exists) {
                EXPECT_EQ(ReadFile(path), before);
                EXPECT_EQ(after.st_uid, c.owner == Owner::kUser ? user : kSomeoneElse);
                EXPECT_EQ(after.st_mode & 07777, c.fileMode);
            }
        }
    }
}

}  // namespace
}  // namespace config
