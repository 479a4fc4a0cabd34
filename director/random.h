#pragma once

#include <cstdint>

namespace director {

// The scene's one pseudo-random generator: values 0..32767, used as r mod n.
// A linear congruential generator with the classic C runtime constants, so a
// seed gives the same sequence on every machine.
class Random {
public:
    static constexpr int kMax = 32767;

    explicit Random(std::uint32_t seed = 1) : state_(seed) {}

    void Seed(std::uint32_t seed) { state_ = seed; }

    int Next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7fffu);
    }

    // r mod n for n > 0; n <= 0 gives 0 instead of dividing by zero.
    int Below(int n) { return n > 0 ? Next() % n : (Next(), 0); }

    std::uint32_t State() const { return state_; }

private:
    std::uint32_t state_;
};

}  // namespace director
