/*
 * A single table drives two steps in a row: ChooseSurfaceSize picks the logical size from the
 * configure, the output's mode and the fallback, and BufferSize turns that result into pixels. The
 * second step works on the first one's actual result, so an error in the logical size can show up
 * in both checks.
 */
#include "platform/wayland/surface_size.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(ChooseSurfaceSize, TakesTheConfigureThenTheOutputThenTheFallback) {
    struct Case {
        const char* rule;
        int configuredWidth, configuredHeight;
        // In the table the transforms 1 and 7 swap the mode's sides, while 0 and 4 keep them.
        int modeWidth, modeHeight, transform, scale;
        // An empty initializer is 0 x 0, which means there is no fallback.
        SurfaceSize fallback;
        // The logical size is in surface units and the buffer is that size times the scale. A 2560
        // x 1440 mode at scale 2 gives 1280 x 720 here and 2560 x 1440 again in the buffer.
        SurfaceSize logical;
        SurfaceSize buffer;
    };
    const Case cases[] = {
        {"a configured size is the size", 1280, 720, 1280, 720, 0, 1, {}, {1280, 720}, {1280, 720}},
        {"a configured size is in surface units: the buffer doubles at scale 2", 960, 540, 1920, 1080, 0, 2, {},
         {960, 540}, {1920, 1080}},
        {"0 x 0: the output's mode over its scale", 0, 0, 2560, 1440, 0, 2, {}, {1280, 720}, {2560, 1440}},
        {"one side left to the client takes the output's side", 800, 0, 1024, 768, 0, 1, {}, {800, 768}, {800, 768}},
        {"a rotated output gives its mode turned", 0, 0, 1920, 1080, 1, 1, {}, {1080, 1920}, {1080, 1920}},
        {"flipped and rotated (270 flipped) is turned too", 0, 0, 1920, 1080, 7, 1, {}, {1080, 1920}, {1080, 1920}},
        {"flipped alone is not turned", 0, 0, 1920, 1080, 4, 1, {}, {1920, 1080}, {1920, 1080}},
        {"no output: the fallback", 0, 0, 0, 0, 0, 1, {1280, 720}, {1280, 720}, {1280, 720}},
        {"0 x 0 with nothing to take a size from is not drawn", 0, 0, 0, 0, 0, 1, {}, {0, 0}, {0, 0}},
        {"a scale below 1 counts as 1", 0, 0, 640, 480, 0, 0, {}, {640, 480}, {640, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        const SurfaceSize logical = ChooseSurfaceSize(c.configuredWidth, c.configuredHeight, c.modeWidth,
                                                      c.modeHeight, c.transform, c.scale, c.fallback);
        EXPECT_EQ(logical.width, c.logical.width);
        EXPECT_EQ(logical.height, c.logical.height);
        // The scale goes in as the table has it, so the case with scale 0 also needs BufferSize to
        // count it as 1.
        const SurfaceSize buffer = BufferSize(logical, c.scale);
        EXPECT_EQ(buffer.width, c.buffer.width);
        EXPECT_EQ(buffer.height, c.buffer.height);
    }
}

}  // namespace
}  // namespace platform
