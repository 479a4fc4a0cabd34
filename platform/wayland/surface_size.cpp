/*
 * Pure arithmetic on sizes: picks a surface's width and height independently from what is known,
 * and scales the result to buffer pixels.
 */
#include "platform/wayland/surface_size.h"

namespace platform {

SurfaceSize ChooseSurfaceSize(int configuredWidth, int configuredHeight, int modeWidth, int modeHeight,
                              int outputTransform, int scale, SurfaceSize fallback) {
    if (scale < 1) scale = 1;
    // wl_output's transforms 90, 270 and their flipped forms are the odd ones:
    // the mode is given unturned.
    if (outputTransform % 2 == 1) {
        const int w = modeWidth;
        modeWidth = modeHeight;
        modeHeight = w;
    }
    // Divided after the turn: a 3840 x 2160 mode with transform 1 and scale 2 gives 1080 x 1920.
    // Fractions are cut off.
    const int outputWidth = modeWidth > 0 ? modeWidth / scale : 0;
    const int outputHeight = modeHeight > 0 ? modeHeight / scale : 0;
    // Run once a side, so a bar configured as 0 x 30 takes the output's width and keeps its height
    // of 30.
    auto side = [](int configured, int output, int fallbackSide) {
        if (configured > 0) return configured;
        if (output > 0) return output;
        return fallbackSide > 0 ? fallbackSide : 0;
    };
    return {side(configuredWidth, outputWidth, fallback.width), side(configuredHeight, outputHeight, fallback.height)};
}

SurfaceSize BufferSize(SurfaceSize size, int scale) {
    if (scale < 1) scale = 1;
    return {size.width * scale, size.height * scale};
}

}  // namespace platform
