#pragma once

#include <cstddef>
#include <ostream>

#include "director/frame_cues.h"
#include "director/scene_state.h"

namespace director {

// Writes the scene's state after each frame as JSON Lines: one object per
// frame with the frame number (1 for the first frame stepped), the director
// globals by name, CurrentPicture, PictureStyle, the countdown line and the
// cues asked for in that frame. Floats are written as the shortest decimal
// that reads back as the same single-precision value; a value that is not
// finite is written as null. Usable from any run that has a scene,
// drawn or not; it allocates nothing per frame.
class TraceWriter {
public:
    explicit TraceWriter(std::ostream& out) : out_(out) {}

    void WriteFrame(long long frame, const Scene& scene, const char* countdownLine,
                    const FrameCues& cues);

private:
    void Append(const char* text);
    void AppendKey(const char* name);
    void AppendInt(const char* name, long long value);
    void AppendFloat(const char* name, float value);
    void AppendBool(const char* name, bool value);
    void AppendString(const char* text);

    std::ostream& out_;
    static constexpr std::size_t kCapacity = 4096;
    char line_[kCapacity];
    std::size_t length_ = 0;
};

}  // namespace director
