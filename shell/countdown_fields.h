#pragma once

#include <cstdint>

#include "platform/text_line_cache.h"

namespace shell {

// The countdown's two fields drawn over the frame as the saver shows them:
// the caption "Count Down:" in its field at (16, 16) and the countdown line
// in its field at (16, 40) (window pixels, left and top; fields 21 high), in
// yellow, with the text centred in each field's height. Each field keeps its
// text as a texture of the GL context it is drawn in, made anew only when the
// text changes (once a second); release it before the context goes.
class CountdownFields {
public:
    void Draw(const char* countdownLine, int viewportWidth, int viewportHeight);
    void Release();

private:
    platform::CachedTextLine caption_;
    platform::CachedTextLine line_;
};

// The seed of drawing's own random numbers (the crackle of the discharge
// rings and the like), made from the scene's seed, so that a recording shows
// exactly what the window shows for the same seed.
constexpr std::uint32_t DrawingJitterSeed(std::uint32_t sceneSeed) { return sceneSeed ^ 0x5bd1e995u; }

}  // namespace shell
