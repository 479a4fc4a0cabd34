/*
 * Turns text into glyph indices and draws them as bitmaps with fixed-function GL. DrawTextLine
 * takes its indices from TextGlyphs and its pixels from a bottom-up copy of the font, while
 * GlyphRows hands out the same font top row first. The drawing runs between a save and a restore
 * of the GL state, with DisableSceneStateForText called after the save. A GL context must be
 * current for the two functions that touch GL.
 */
#include "platform/text_overlay.h"

#include <GL/gl.h>

namespace platform {

namespace {

constexpr std::uint8_t kGlyphs[kGlyphCount][kTextCellHeight] = {
#include "platform/bitmap_font_data.inc"
};

// glBitmap takes rows from the bottom up.
struct BottomUpGlyphs {
    std::uint8_t rows[kGlyphCount][kTextCellHeight];
    BottomUpGlyphs() {
        for (int g = 0; g < kGlyphCount; ++g) {
            for (int r = 0; r < kTextCellHeight; ++r) rows[g][r] = kGlyphs[g][kTextCellHeight - 1 - r];
        }
    }
};

// Flipped once, on the first call, and shared by later ones; C++ makes that first construction
// thread-safe.
const BottomUpGlyphs& BottomUp() {
    static const BottomUpGlyphs glyphs;
    return glyphs;
}

}  // namespace

const std::uint8_t* GlyphRows(int glyph) {
    // An index outside 0 to 95 gives the box, so the result is never null.
    return kGlyphs[glyph >= 0 && glyph < kGlyphCount ? glyph : kBoxGlyph];
}

std::vector<int> TextGlyphs(std::string_view text) {
    std::vector<int> glyphs;
    glyphs.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i++]);
        if (byte >= 32 && byte <= 126) {
            glyphs.push_back(byte - 32);
            continue;
        }
        glyphs.push_back(kBoxGlyph);
        // A lead byte takes its continuation bytes into the same box.
        int following = byte >= 0xF0 && byte <= 0xF7 ? 3 : byte >= 0xE0 && byte <= 0xEF ? 2 : byte >= 0xC0 && byte <= 0xDF ? 1 : 0;
        // Stops at the first byte that is no continuation, so a cut sequence swallows nothing
        // after it: E2 82 AC gives one box, but E2 41 gives a box and then "A".
        while (following-- > 0 && i < text.size() &&
               (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
            ++i;
        }
    }
    return glyphs;
}

void DisableSceneStateForText() {
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_1D);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_FOG);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_COLOR_LOGIC_OP);
    glDisable(GL_DITHER);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_STIPPLE);
    for (int plane = 0; plane < 6; ++plane) glDisable(GL_CLIP_PLANE0 + plane);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void DrawTextLine(int left, int top, std::string_view text, float r, float g, float b,
                  int viewportWidth, int viewportHeight) {
    if (text.empty() || viewportWidth <= 0 || viewportHeight <= 0) return;
    const std::vector<int> glyphs = TextGlyphs(text);
    const BottomUpGlyphs& bitmaps = BottomUp();

    // Saved before anything is switched off, or the pop would bring back the switched-off state.
    // Matrices are not part of these bits and get their own pushes below.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_TRANSFORM_BIT | GL_VIEWPORT_BIT |
                 GL_COLOR_BUFFER_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);

    DisableSceneStateForText();

    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);

    glViewport(0, 0, viewportWidth, viewportHeight);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    // The raster position is set at the window's centre, which is always
    // inside the view, then moved by glBitmap's offset, which is never
    // clipped: text may start or run outside the window and is cut there.
    glColor3f(r, g, b);
    // The raster position takes on the current colour when it is set, so a glColor after this
    // would not tint the glyphs.
    glRasterPos2f(0.0f, 0.0f);
    const float centreX = static_cast<float>(viewportWidth) * 0.5f;
    const float centreY = static_cast<float>(viewportHeight) * 0.5f;
    const float cellBottom = static_cast<float>(viewportHeight - top - kTextCellHeight);
    // An empty bitmap that only moves. In a 640 x 480 window, left 10 and top 20 give a cell
    // bottom of 447 and a move of (-310, 207) from the centre.
    glBitmap(0, 0, 0.0f, 0.0f, static_cast<float>(left) - centreX, cellBottom - centreY, nullptr);
    for (const int glyph : glyphs) {
        glBitmap(kTextCellWidth, kTextCellHeight, 0.0f, 0.0f, static_cast<float>(kTextCellWidth), 0.0f,
                 bitmaps.rows[glyph]);
    }

    // The matrices are popped first, since glPopAttrib then puts back the caller's matrix mode.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
}

}  // namespace platform
