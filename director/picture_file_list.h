#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace director {

// The full paths of the picture directory's *.jpg files, as the scene reads
// them: given at once, or taken from a source the first time the scene
// looks (at its first picture choice, well after the first frame), so that
// listing a large folder never holds up the start. Read like the vector it
// stands for.
class PictureFileList {
public:
    PictureFileList() = default;
    // Implicit: a vector of paths is such a list, given at once.
    PictureFileList(std::vector<std::string> files) : files_(std::move(files)) {}
    PictureFileList(std::initializer_list<std::string> files) : files_(files) {}

    static PictureFileList Deferred(std::function<std::vector<std::string>()> source) {
        PictureFileList list;
        list.source_ = std::move(source);
        return list;
    }

    std::size_t size() const {
        Take();
        return files_.size();
    }
    bool empty() const { return size() == 0; }
    const std::string& operator[](std::size_t index) const {
        Take();
        return files_[index];
    }
    void push_back(std::string file) {
        Take();
        files_.push_back(std::move(file));
    }
    void clear() {
        source_ = nullptr;
        files_.clear();
    }

private:
    void Take() const {
        if (!source_) return;
        files_ = source_();
        source_ = nullptr;
    }

    mutable std::function<std::vector<std::string>()> source_;
    mutable std::vector<std::string> files_;
};

}  // namespace director
