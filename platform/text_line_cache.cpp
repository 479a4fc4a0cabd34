/*
 * Draws one line of bitmap text as a single textured quad, and rebuilds the texture only when its
 * contents would differ. Draw saves the GL state, calls Upload if the text, left edge, viewport
 * width or scale has changed, then draws and restores. Upload also records which glyphs the
 * texture holds, and Draw places the quad by that. The calls need the GL context that owns the
 * texture to be current.
 */
#include "platform/text_line_cache.h"

#include <algorithm>

#include <GL/gl.h>

#include "platform/text_overlay.h"
#include "platform/window_rows.h"

namespace platform {

namespace {
constexpr int kTextureHeight = 16;  // the 13 glyph rows, in a power of two
}

// Relies on Draw for a scale of at least 1, and for having saved the texture and unpack state that
// is changed here.
void CachedTextLine::Upload(int left, std::string_view text, int viewportWidth, int scale) {
    const std::vector<int> glyphs = TextGlyphs(text);
    // Only the glyphs that can fall inside the window go into the texture.
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    const int total = static_cast<int>(glyphs.size());
    const int cellWidth = kTextCellWidth * scale;  // in the window's pixels
    // Skips glyphs wholly off the left edge. With cells 16 pixels wide and left -40, two are
    // skipped and the third starts at -8, partly visible.
    firstGlyph_ = left < 0 ? std::min(total, -left / cellWidth) : 0;
    // The 1 added covers a glyph cut by the right edge: in the same case a viewport of 320 gives
    // 360 / 16 + 1 - 2 = 21 glyphs, the last starting at 312.
    const int visible = std::max(0, (viewportWidth - left) / cellWidth + 1 - firstGlyph_);
    // A line wider than the largest texture loses its tail.
    glyphCount_ = std::min({total - firstGlyph_, visible, std::max(1, maxSize / kTextCellWidth)});
    glyphCount_ = std::max(glyphCount_, 0);
    // Rounded up to a power of two, so 168 texels take a width of 256; with no glyphs the width
    // stays 1, still a valid texture.
    textureWidth_ = 1;
    while (textureWidth_ < glyphCount_ * kTextCellWidth) textureWidth_ *= 2;

    alpha_.assign(static_cast<std::size_t>(textureWidth_) * kTextureHeight, 0);
    for (int i = 0; i < glyphCount_; ++i) {
        const std::uint8_t* rows = GlyphRows(glyphs[firstGlyph_ + i]);
        for (int row = 0; row < kTextCellHeight; ++row) {
            // Texture rows run from the bottom of the cell up.
            std::uint8_t* line = &alpha_[static_cast<std::size_t>(kTextCellHeight - 1 - row) * textureWidth_];
            // The high bit is the leftmost pixel: a row of 0xA0 sets columns 0 and 2.
            for (int column = 0; column < kTextCellWidth; ++column)
                if (rows[row] & (0x80u >> column)) line[i * kTextCellWidth + column] = 255;
        }
    }
    if (texture_ == 0) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // GL's default minifying filter expects mipmaps, and without them the texture would count as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    // Rows are packed at one byte a texel, so the default alignment of 4 would misread widths of 1
    // and 2; the other settings may be left over from the scene.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, textureWidth_, kTextureHeight, 0, GL_ALPHA,
                 GL_UNSIGNED_BYTE, alpha_.data());
    text_.assign(text.data(), text.size());
    left_ = left;
    viewportWidth_ = viewportWidth;
    scale_ = scale;
    ++uploads_;
}

void CachedTextLine::Draw(int left, int top, std::string_view text, float r, float g, float b,
                          int viewportWidth, int viewportHeight, int scale) {
    if (text.empty() || viewportWidth <= 0 || viewportHeight <= 0) return;
    // Also keeps Upload from dividing by a cell width of zero.
    if (scale < 1) scale = 1;

    // Saved before Upload, which already changes the texture binding and the unpack settings.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_TRANSFORM_BIT | GL_VIEWPORT_BIT |
                 GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT | GL_POLYGON_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);

    // left and viewportWidth count because they decide which glyphs are in the texture. Colour,
    // top and height apply at drawing time and need no upload.
    if (texture_ == 0 || text != text_ || left != left_ || viewportWidth != viewportWidth_ || scale != scale_)
        Upload(left, text, viewportWidth, scale);

    DisableSceneStateForText();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // Only the glyphs' own pixels are written, in exactly the colour given.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.5f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

    // The line is placed in the part of the drawing whose viewport is set,
    // counted from that part's top-left corner (one monitor of several).
    int current[4] = {0, 0, 0, 0};
    GetViewport(current);
    SetViewport(current[0], current[1], viewportWidth, viewportHeight);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // One unit is one window pixel with y upwards, so top is turned round below: height 600, top
    // 10 and a 26-pixel cell give y from 564 to 590.
    glOrtho(0, viewportWidth, 0, viewportHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    // The texture's texels drawn scale pixels wide and high, nearest: each
    // font pixel a whole square.
    const float x0 = static_cast<float>(left + firstGlyph_ * kTextCellWidth * scale);
    const float x1 = x0 + static_cast<float>(glyphCount_ * kTextCellWidth * scale);
    const float y0 = static_cast<float>(viewportHeight - top - kTextCellHeight * scale);
    const float y1 = y0 + static_cast<float>(kTextCellHeight * scale);
    // Leaves out the padding that rounded the texture up: 168 used texels of 256 end at 0.65625.
    const float s1 = static_cast<float>(glyphCount_ * kTextCellWidth) / static_cast<float>(textureWidth_);
    const float t1 = static_cast<float>(kTextCellHeight) / static_cast<float>(kTextureHeight);
    glColor3f(r, g, b);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(x0, y0);
    glTexCoord2f(s1, 0);
    glVertex2f(x1, y0);
    glTexCoord2f(s1, t1);
    glVertex2f(x1, y1);
    glTexCoord2f(0, t1);
    glVertex2f(x0, y1);
    glEnd();

    // glPopAttrib does not restore matrices, so each stack is popped by hand; it does bring back
    // the matrix mode afterwards.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
}

void CachedTextLine::Release() {
    if (texture_ != 0) glDeleteTextures(1, &texture_);
    // Zero makes the next Draw upload again, whatever its text.
    texture_ = 0;
    text_.clear();
}

}  // namespace platform
