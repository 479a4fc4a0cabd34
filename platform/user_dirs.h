#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config; empty
// when neither is known.
std::string UserConfigDir();

// $HOME when it is an absolute path, else the password database's home;
// empty when neither is known.
std::string UserHomeDir();

// The user's pictures folder as xdg-user-dirs names it: $XDG_PICTURES_DIR
// when it is an absolute path, else the XDG_PICTURES_DIR line of
// user-dirs.dirs in the configuration directory, else ~/Pictures. Empty
// without a home; it may not exist.
std::string UserPicturesDir();

// The XDG_PICTURES_DIR value of a user-dirs.dirs text ("$HOME/..." or an
// absolute path, in double quotes, as xdg-user-dirs writes it), "$HOME" put
// as `home`; none when the text names no such folder, or names the home
// itself (xdg-user-dirs' way of saying there is none).
std::optional<std::string> PicturesDirIn(std::string_view userDirsText, const std::string& home);

}  // namespace platform
