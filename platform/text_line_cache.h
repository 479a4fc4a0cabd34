#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One line of text kept as a texture in one GL context and drawn again into
// it only when the text (or its place) changes. Drawing it is one textured
// quad; drawing the glyphs one glBitmap at a time costs the GL a small upload
// per character, every frame. The pixels are those of DrawTextLine, and so is
// the promise about GL state: everything it changes is as it was when it
// returns. With a scale of 2 or more each of the font's pixels is drawn as a
// square of scale x scale pixels (a high-DPI screen's whole step: the line
// keeps its look, only larger), its cells scale times as wide and high from
// (left, top). Release it in its context before the context goes.
class CachedTextLine {
public:
    CachedTextLine() = default;
    CachedTextLine(const CachedTextLine&) = delete;
    CachedTextLine& operator=(const CachedTextLine&) = delete;

    void Draw(int left, int top, std::string_view text, float r, float g, float b,
              int viewportWidth, int viewportHeight, int scale = 1);
    void Release();

    // How often the texture was made anew (for tests).
    int Uploads() const { return uploads_; }

private:
    void Upload(int left, std::string_view text, int viewportWidth, int scale);

    unsigned int texture_ = 0;
    std::string text_;  // what the texture holds, for left_ and viewportWidth_
    int left_ = 0;
    int viewportWidth_ = 0;
    int scale_ = 1;
    int firstGlyph_ = 0;  // the texture starts at this glyph of the text
    int glyphCount_ = 0;
    int textureWidth_ = 0;
    int uploads_ = 0;
    std::vector<std::uint8_t> alpha_;
};

}  // namespace platform
