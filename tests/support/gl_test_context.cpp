/*
 * Reads colours back from an offscreen OpenGL frame with row 0 at the top, one pixel at a time
 * through glReadPixels or whole through ReadRgb.
 */
#include "tests/support/gl_test_context.h"

#include <GL/gl.h>

#include <stdexcept>
#include <string>

namespace support {

GlTestContext::GlTestContext(int width, int height) {
    std::string error;
    gl_ = platform::OffscreenGl::Create(width, height, error);
    if (!gl_) throw std::runtime_error(error);
}

Rgb GlTestContext::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) {
        throw std::out_of_range("pixel " + std::to_string(x) + "," + std::to_string(y) +
                                " lies outside the frame");
    }
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    // The previous alignment goes back after the read, so Pixel leaves the pack state as it found
    // it.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    unsigned char rgb[3] = {0, 0, 0};
    // OpenGL counts rows from the bottom: with Height() 100, y = 0 reads row 99.
    glReadPixels(x, Height() - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    return Rgb{rgb[0], rgb[1], rgb[2]};
}

std::vector<std::uint8_t> GlTestContext::Frame() const {
    std::vector<std::uint8_t> rgb;
    gl_->ReadRgb(rgb);
    return rgb;
}

}  // namespace support
