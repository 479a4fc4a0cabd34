#pragma once

#include <cstddef>

namespace director {

// The names of the cues asked for during one frame, played or not, in the
// order asked. Fixed capacity, so a frame never allocates; a frame asks for
// at most six (four gunners arriving together, a clunk and a beep).
class FrameCues {
public:
    static constexpr std::size_t kCapacity = 16;

    void Clear() { count_ = 0; }
    void Add(const char* name) {
        if (count_ < kCapacity) {
            names_[count_++] = name;
        }
    }
    std::size_t Count() const { return count_; }
    const char* operator[](std::size_t i) const { return names_[i]; }

private:
    const char* names_[kCapacity] = {};
    std::size_t count_ = 0;
};

}  // namespace director
