#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// The embedded fixed-pitch font: a cell of 8 x 13 pixels a character.
inline constexpr int kTextCellWidth = 8;
inline constexpr int kTextCellHeight = 13;

// Glyphs 0 to 94 are printable ASCII 32 to 126; the last one is the box
// drawn for every other byte.
inline constexpr int kBoxGlyph = 95;
inline constexpr int kGlyphCount = 96;

// The 13 rows of a glyph from the top, one byte a row, leftmost pixel in the
// high bit.
const std::uint8_t* GlyphRows(int glyph);

// The glyphs a text is drawn with, one a cell: printable ASCII as itself;
// each UTF-8 sequence, control character or stray byte as one box.
std::vector<int> TextGlyphs(std::string_view text);

// Switches off, in the current GL state, everything a scene may have on that
// would change how text pixels land: lighting (glRasterPos takes its colour
// from it), depth, texturing, blending, fog, the tests, logic op, dither,
// culling, stipple, clip planes and the colour mask. The caller saves the
// state first (GL_ENABLE_BIT and GL_COLOR_BUFFER_BIT) and restores it after.
void DisableSceneStateForText();

// Draws `text` in colour (r, g, b) with its first cell's top-left corner at
// (left, top) in window pixels, counted from the window's top-left corner, in
// a window of viewportWidth x viewportHeight pixels. Whatever falls outside
// the window is clipped. Works over any scene: lighting, depth test,
// texturing, blending, fog, clip planes and the like are off while it draws,
// and every GL state it changes (matrices, viewport, enables, colour, raster
// position, pixel unpacking) is as it was when it returns.
void DrawTextLine(int left, int top, std::string_view text, float r, float g, float b,
                  int viewportWidth, int viewportHeight);

}  // namespace platform
