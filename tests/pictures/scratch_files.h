/*
 * Keeps a uniquely named directory under the system's temporary one for exactly as long as the
 * object lives; files in it are named through operator/.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace pictures {

// A fresh directory for one test, removed with everything in it afterwards.
class ScratchFiles {
public:
    ScratchFiles() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kxorb-pictures-XXXXXX").string();
        // mkdtemp fills in the X's in place, so path_ is copied only afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchFiles() {
        std::error_code ignored;
        // With an error_code a failed removal doesn't throw, which in a destructor would end the
        // program.
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFiles(const ScratchFiles&) = delete;
    ScratchFiles& operator=(const ScratchFiles&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace pictures
