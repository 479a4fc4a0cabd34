#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace config {

// A directory that can't be entered; the one-line message names it.
class DirectoryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The process's working directory, or "/" when it can't be known.
std::string WorkingDirectory();

// `path` made absolute (from the working directory) and lexically normal: no
// ".", "..", repeated or trailing slashes. Empty text stays empty.
std::string NormalDirectory(std::string_view path);

// The pictures of `directory`, as the "*.jpg" file list shows them: regular
// files (symbolic links followed) whose names end in ".jpg" in any letter
// case, since the Windows mask matched ".JPG" too; hidden files (a leading
// dot) left out, as the list left out hidden ones there. Full paths, sorted
// by the bytes of the names so the order is the same in every locale.
// Throws DirectoryError when the directory can't be opened.
std::vector<std::string> ListPictureFiles(const std::string& directory);

}  // namespace config
