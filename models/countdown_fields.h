#pragma once

#include "platform/text_line_cache.h"

namespace models {

// The countdown's two fields drawn over the frame as the saver shows them:
// the caption "Count Down:" in its field at (16, 16) and the countdown line
// in its field at (16, 40) (window pixels, left and top; fields 21 high), in
// yellow, with the text centred in each field's height. Each field keeps its
// text as a texture of the GL context it is drawn in, made anew only when the
// text changes (once a second); release it before the context goes.
class CountdownFields {
public:
    // `scale`: the stage's text scale, places and font pixels alike.
    void Draw(const char* countdownLine, int viewportWidth, int viewportHeight, int scale = 1);
    void Release();

private:
    platform::CachedTextLine caption_;
    platform::CachedTextLine line_;
};

}  // namespace models
