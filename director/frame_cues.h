#pragma once

#include <cstddef>

namespace director {

// The cues asked for during one frame, in the order asked, each marked with
// whether it is to be played (sound was on when it was asked). The frame
// step only asks; the run plays them after the step. Fixed capacity, so a
// frame never allocates; a frame asks for at most six (four gunners arriving
// together, a clunk and a beep).
class FrameCues {
public:
    static constexpr std::size_t kCapacity = 16;

    void Clear() { count_ = 0; }
    void Add(const char* name, bool play) {
        if (count_ < kCapacity) {
            names_[count_] = name;
            play_[count_] = play;
            ++count_;
        }
    }
    std::size_t Count() const { return count_; }
    const char* operator[](std::size_t i) const { return names_[i]; }
    bool ToPlay(std::size_t i) const { return play_[i]; }

private:
    const char* names_[kCapacity] = {};
    bool play_[kCapacity] = {};
    std::size_t count_ = 0;
};

}  // namespace director
