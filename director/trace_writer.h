#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>

#include "director/frame_cues.h"
#include "director/scene_state.h"

namespace director {

// Writes the scene's state after each frame as JSON Lines: one object per
// frame with the frame number (1 for the first frame stepped), the director
// globals by name, the picture selection, the robot model's stunPhase and
// the half it drew last (robotHalf), the blade, the four gunner records
// (`gunners`, an array) and the rival's (`rival`) with every field by name,
// the countdown line and the cues asked for in that frame. Floats are
// written as the shortest decimal that reads back as the same
// single-precision value; a value that is not finite is written as null.
// Usable from any run that has a scene, drawn or not; it allocates nothing
// per frame.
class TraceWriter {
public:
    explicit TraceWriter(std::ostream& out) : out_(out) {}

    void WriteFrame(long long frame, const Scene& scene, const char* countdownLine,
                    const FrameCues& cues);

private:
    void Append(const char* text, std::size_t n);
    template <std::size_t N>
    void Append(const char (&literal)[N]) { Append(literal, N - 1); }
    void AppendKeyText(const char* name, std::size_t n);
    void AppendIntValue(long long value);
    void AppendNumber(float value);
    void AppendFigure(int slot, const FigureState& figure);
    void AppendFigureFields(const FigureState& figure);
    void AppendString(const char* text);

    // Keys are literals: their lengths are known here.
    template <std::size_t N>
    void AppendKey(const char (&name)[N]) { AppendKeyText(name, N - 1); }
    template <std::size_t N>
    void AppendInt(const char (&name)[N], long long value) {
        AppendKeyText(name, N - 1);
        AppendIntValue(value);
    }
    template <std::size_t N>
    void AppendFloat(const char (&name)[N], float value) {
        AppendKeyText(name, N - 1);
        AppendNumber(value);
    }
    template <std::size_t N>
    void AppendBool(const char (&name)[N], bool value) {
        AppendKeyText(name, N - 1);
        Append(value ? "true" : "false", value ? 4 : 5);
    }

    // The text of the float last written at each float's place in the line.
    struct CachedNumber {
        std::uint32_t bits = 0;
        unsigned char length = 0;  // 0: nothing cached
        char text[19] = {};        // "-1.1754944e-38" and the like
    };
    // The scene's own floats come first (about 30), then 17 for each record.
    static constexpr int kFigureNumbersBase = 64;
    static constexpr int kFigureNumbers = 17;
    static constexpr int kCachedNumbers = kFigureNumbersBase + 5 * kFigureNumbers;

    // The text of each figure record (four gunners, then the rival) as it
    // was last written, and the record it was written from.
    struct CachedFigure {
        FigureState record;
        std::size_t length = 0;  // 0: nothing cached
        char text[1024] = {};
    };

    std::ostream& out_;
    static constexpr std::size_t kCapacity = 8192;  // a frame's line is about 2.5 KB
    char line_[kCapacity];
    std::size_t length_ = 0;
    CachedNumber numbers_[kCachedNumbers];
    int nextNumber_ = 0;
    CachedFigure figures_[5];
};

}  // namespace director
