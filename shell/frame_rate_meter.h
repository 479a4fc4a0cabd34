#pragma once

namespace shell {

// --fps: the frames shown over each second of the monotonic clock, as the
// line "NN.N fps". Counted once per frame shown; a redraw reads the line.
class FrameRateMeter {
public:
    // One frame shown at `seconds` (monotonic).
    void Count(double seconds);
    const char* Line() const { return text_; }

private:
    char text_[32] = "";
    double since_ = -1;
    int frames_ = 0;
};

// The monotonic clock in seconds.
double MonotonicSeconds();

}  // namespace shell
