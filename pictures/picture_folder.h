#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pictures {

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
// The directory entries' own types decide; only a link, or an entry whose
// file system gives no type, is looked up (a folder of thousands of
// pictures costs no call per file). Throws DirectoryError when the
// directory can't be opened.
std::vector<std::string> ListPictureFiles(const std::string& directory);

// The names of the visible (no leading dot) subdirectories of `directory`,
// symbolic links to directories among them, sorted by their bytes; empty
// when it can't be opened. Entry types decide as above.
std::vector<std::string> ListSubdirectories(const std::string& directory);

// Throws the DirectoryError that ListPictureFiles would when `directory`
// can't be opened; reads none of its entries.
void CheckDirectoryOpens(const std::string& directory);

// The "*.jpg" list of one directory, read the first time it is asked for
// and kept from then on: a list that nothing reads (pictures switched off,
// the dialog never shown) costs nothing, and reading it waits until it is
// needed. A directory that can no longer be read then gives an empty list.
// The dialog's list, read where the user is looking at it; the saver reads
// its folder on a picture thread (PictureFolderListing).
class DeferredPictureFiles {
public:
    // Follows `directory`, forgetting the list of the one before.
    void Follow(std::string directory);
    // An empty list, not read from anywhere, until the next Follow; the
    // directory stays.
    void Forget();
    const std::string& Directory() const { return directory_; }
    const std::vector<std::string>& Files() const;

private:
    std::string directory_;
    mutable bool listed_ = false;
    mutable std::vector<std::string> files_;
};

}  // namespace pictures
