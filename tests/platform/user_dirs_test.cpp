// The pictures folder as xdg-user-dirs' file names it.
#include "platform/user_dirs.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(UserDirs, ReadsThePicturesFolderOfUserDirsDirs) {
    const std::string home = "/home/pat";
    const struct {
        const char* text;
        std::optional<std::string> dir;
    } cases[] = {
        // As xdg-user-dirs writes the file.
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/pat/Bilder"},
        {"XDG_PICTURES_DIR=\"/srv/photos/\"\n", "/srv/photos"},
        {"  XDG_PICTURES_DIR=\"$HOME/My\\ Pictures\"\r\n", "/home/pat/My Pictures"},
        // The home itself means there is none.
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", std::nullopt},
        // Forms the file does not use.
        {"XDG_PICTURES_DIR=$HOME/Pictures\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"Pictures\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOMEX/Pictures\"\n", std::nullopt},
        {"# XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PicturesDirIn(c.text, home), c.dir);
    }
}

}  // namespace
}  // namespace platform
