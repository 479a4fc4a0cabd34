/*
 * Draws lines of text with DrawTextLine and CachedTextLine into a small GL context and compares
 * the frame read back, pixel by pixel, with what the font says should be lit. The font table and
 * the step from bytes to glyph numbers get tests of their own, because ExpectedLit builds its
 * picture from GlyphRows and TextGlyphs and would share a mistake made there. The drawing cases go
 * in the order Clear, draw, ExpectOnly, on the context the fixture holds. The last case sets GL
 * state meant to spoil the text, and compares snapshots of that state from before and after the
 * draw.
 */
#include "platform/text_overlay.h"
#include "platform/text_line_cache.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/support/gl_test_context.h"

namespace platform {
namespace {

// A row is one byte with its leftmost pixel in the top bit: column 0 tests 0x80, column 7 tests
// 0x01. From column 8 on the mask is zero, so such a pixel would read as unlit.
bool GlyphBit(int glyph, int column, int row) {
    return (GlyphRows(glyph)[row] & (0x80u >> column)) != 0;
}

int LitPixels(int glyph) {
    int lit = 0;
    for (int row = 0; row < kTextCellHeight; ++row) {
        for (int column = 0; column < kTextCellWidth; ++column) lit += GlyphBit(glyph, column, row);
    }
    return lit;
}

// A glyph's number is its character code less 32, so glyph 0 is the space and must be blank. The
// others need more than one lit pixel, or they could pass for a speck.
TEST(BitmapFont, EveryGlyphIsItsOwnAndKeepsItsNeighboursApart) {
    std::set<std::vector<std::uint8_t>> seen;
    for (int glyph = 0; glyph < kGlyphCount; ++glyph) {
        // The box stands for no single character, so it is named in words; glyph 33, for example,
        // is traced as "A" (33 + 32 = 65).
        SCOPED_TRACE(glyph == kBoxGlyph ? std::string("box") : std::string(1, static_cast<char>(glyph + 32)));
        const std::uint8_t* rows = GlyphRows(glyph);
        // The rows are copied into a vector so that the set compares their contents and not their
        // addresses; insert reports false when an equal glyph is already there.
        EXPECT_TRUE(seen.insert(std::vector<std::uint8_t>(rows, rows + kTextCellHeight)).second)
            << "looks like another glyph";
        if (glyph == 0) {
            EXPECT_EQ(LitPixels(glyph), 0);
        } else {
            EXPECT_GT(LitPixels(glyph), 1);
        }
        // Cells are set side by side with no gap added, so the empty last column is what separates
        // a glyph from the next one.
        for (int row = 0; row < kTextCellHeight; ++row) EXPECT_FALSE(GlyphBit(glyph, kTextCellWidth - 1, row));
    }
}

// Q is in neither list, so its shape below the baseline is left open.
TEST(BitmapFont, LettersStandOnOneBaseline) {
    // Capitals and digits end on row 10; descenders go below it, nothing else does.
    for (const char c : std::string("ABCDEFGHIJKLMNOPRSTUVWXYZ0123456789abcdefhiklmnorstuvwxz")) {
        SCOPED_TRACE(std::string(1, c));
        const std::uint8_t* rows = GlyphRows(c - 32);
        EXPECT_NE(rows[10], 0);
        EXPECT_EQ(rows[11] | rows[12], 0);
    }
    for (const char c : std::string("gjpqy")) {
        SCOPED_TRACE(std::string(1, c));
        // A descender has to reach row 12 itself; ink in row 11 alone would not pass.
        EXPECT_NE(GlyphRows(c - 32)[12], 0);
    }
}

TEST(TextGlyphs, GivesOneCellAPrintableCharacterAndOneBoxAnythingElse) {
    constexpr int kBox = kBoxGlyph;
    struct Case {
        std::string text;
        std::vector<int> glyphs;
    };
    // Glyph numbers follow from the codes: " A~" is 32, 65, 126, less 32 each. The text with a NUL
    // gives its length, since a plain literal would end at the NUL. "\xC3" and "A" are separate
    // literals because the hex escape would otherwise take the A as another digit.
    const Case cases[] = {
        {"", {}},
        {" A~", {0, 33, 94}},
        {"\t\n\x7F", {kBox, kBox, kBox}},
        {std::string("a\0b", 3), {65, kBox, 66}},
        {"\xC3\xA9", {kBox}},                  // one two-byte sequence
        {"\xE2\x82\xAC!", {kBox, 1}},          // one three-byte sequence
        {"\xF0\x9F\x99\x82", {kBox}},          // one four-byte sequence
        {"\x80\xBF", {kBox, kBox}},            // stray continuation bytes
        {"\xC3", {kBox}},                      // cut off at the end
        {"\xC3" "A", {kBox, 33}},              // a lead byte doesn't swallow ASCII
        {"\xFF\xFE", {kBox, kBox}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextGlyphs(c.text), c.glyphs);
    }
}

// The size of the test context and of the ExpectedLit map alike; both are indexed as y * kWidth +
// x, so they have to agree.
constexpr int kWidth = 200;
constexpr int kHeight = 80;

// What a text drawn at (left, top) must light, pixel by pixel, rows from the
// top; at a scale of k each font pixel lights a k x k square.
std::vector<bool> ExpectedLit(const std::string& text, int left, int top, int scale = 1) {
    std::vector<bool> lit(kWidth * kHeight, false);
    const std::vector<int> glyphs = TextGlyphs(text);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        for (int row = 0; row < kTextCellHeight * scale; ++row) {
            for (int column = 0; column < kTextCellWidth * scale; ++column) {
                // The index is made signed before the sum, so that a line starting left of the
                // window keeps negative x values for its first columns.
                const long x = left + static_cast<long>(i) * kTextCellWidth * scale + column;
                const int y = top + row;
                // Without the test on x, a pixel at x = 200 would land in the map as x = 0 of the
                // next row, and text that wrapped round would be expected instead of clipped text.
                if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) continue;
                // Dividing by the scale repeats each font pixel: at scale 2, columns 0 and 1 both
                // read font column 0, and columns 2 and 3 read font column 1.
                if (GlyphBit(glyphs[i], column / scale, row / scale)) lit[y * kWidth + x] = true;
            }
        }
    }
    return lit;
}

// GoogleTest builds a new fixture for each test, so every test starts with its own context; within
// a test the cases share it unless FreshContext is called.
class TextOverlayTest : public ::testing::Test {
protected:
    std::unique_ptr<support::GlTestContext> gl = std::make_unique<support::GlTestContext>(kWidth, kHeight);

    // A context of its own, so that no state of an earlier case carries over.
    void FreshContext() {
        // The old context goes first. Assigning alone would build the new one while the old one
        // still existed, and destroy the old one afterwards.
        gl.reset();
        gl = std::make_unique<support::GlTestContext>(kWidth, kHeight);
    }

    // glClear obeys the scissor box and the write masks, which are not reset here, so this has to
    // run before a scene such as HostileScene changes them.
    void Clear() {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 0);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Every pixel is yellow where the text lights it and black elsewhere.
    void ExpectOnly(const std::vector<bool>& lit) {
        // The frame is taken as three bytes a pixel, top row first like the map: pixel (2, 1)
        // starts at byte (1 * 200 + 2) * 3 = 606.
        const std::vector<std::uint8_t> frame = gl->Frame();
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const std::uint8_t* p = &frame[(y * kWidth + x) * 3];
                // A margin of 5 in 255 allows for rounding in the renderer. The colour is fixed
                // here, so every caller has to draw with 1, 1, 0.
                const bool yellow = p[0] >= 250 && p[1] >= 250 && p[2] <= 5;
                const bool black = p[0] <= 5 && p[1] <= 5 && p[2] <= 5;
                const bool good = lit[y * kWidth + x] ? yellow : black;
                // wrong counts every bad pixel but only the first five are printed, since a
                // shifted line would otherwise fill the log with thousands of messages.
                if (!good && ++wrong <= 5) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << int(p[0]) << " " << int(p[1])
                                  << " " << int(p[2]) << ", should be "
                                  << (lit[y * kWidth + x] ? "yellow" : "black");
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
};

TEST_F(TextOverlayTest, LightsExactlyTheGlyphsPixelsAndNothingElse) {
    struct Case {
        std::string text;
        int left;
        int top;
    };
    const Case cases[] = {
        {"Count Down:", 16, 16},
        {"12 Years, 345 Days, 6 Hours", 16, 40},
        {"!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0, 0},
        {"[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~", 3, 67},
        // Partly outside on each side: clipped, not moved and not wrapped.
        {"Clipped left", -37, 20},
        {"Clipped at the top", 10, -6},
        {"Runs off the right edge of the window", 150, 30},
        {"Below the bottom", 10, 74},
        {"Wholly outside", 10, 200},
        {"Wholly outside", -500, 10},
    };
    // One cached line serves all the cases, so a texture left over from the case before would show
    // up as wrong pixels.
    CachedTextLine cached;
    for (const bool throughCache : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text + " at " + std::to_string(c.left) + "," + std::to_string(c.top) +
                         (throughCache ? " through the cached texture" : ""));
            Clear();
            if (throughCache)
                cached.Draw(c.left, c.top, c.text, 1.0f, 1.0f, 0.0f, kWidth, kHeight);
            else
                DrawTextLine(c.left, c.top, c.text, 1.0f, 1.0f, 0.0f, kWidth, kHeight);
            ExpectOnly(ExpectedLit(c.text, c.left, c.top));
            // Asked for after each case, so that a GL error is reported with the text that caused
            // it and does not carry over to the next.
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        }
    }
    // Released while the fixture's context still exists, as GL objects can only be deleted with a
    // context current.
    cached.Release();
}

// On a high-DPI screen the cached line is drawn pixel-doubled (or more):
// every font pixel a whole square, the cells as much wider, clipped at the
// window's edges as at scale 1; a new scale makes the line anew.
TEST_F(TextOverlayTest, CachedLineScaledByWholePixelsKeepsItsLook) {
    // The scaled sizes matter for the clipping: with its top at 66 the "Half below" line has 80 -
    // 66 = 14 window rows left, which at scale 2 is 7 rows of the font.
    const struct {
        const char* text;
        int left, top, scale;
    } cases[] = {
        {"Count Down:", 36, 32, 2},
        {"12 Years, 345 Days", 0, 0, 2},
        {"Clipped left", -37, 20, 2},
        {"Runs off the right edge", 60, 30, 3},
        {"Half below the bottom", 10, 66, 2},
        {"Count Down:", 36, 32, 1},
    };
    CachedTextLine cached;
    int uploads = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at scale " + std::to_string(c.scale));
        Clear();
        cached.Draw(c.left, c.top, c.text, 1.0f, 1.0f, 0.0f, kWidth, kHeight, c.scale);
        // Each text differs from the one before it, so every Draw has to upload exactly once and
        // the count runs from 1 to 6.
        EXPECT_EQ(cached.Uploads(), ++uploads);
        ExpectOnly(ExpectedLit(c.text, c.left, c.top, c.scale));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    cached.Release();
}

TEST_F(TextOverlayTest, CachedLineIsMadeAnewOnlyWhenItsTextOrPlaceChanges) {
    CachedTextLine line;
    // The expected count is a running total: it stays at 1 for the repeated first line, rises to 2
    // for the new text and to 3 for the new left edge, then stays there.
    const struct {
        const char* text;
        int left;
        int uploads;  // after drawing it
    } steps[] = {
        {"0 Years, 5 Days", 16, 1}, {"0 Years, 5 Days", 16, 1}, {"0 Years, 4 Days", 16, 2},
        {"0 Years, 4 Days", 20, 3}, {"0 Years, 4 Days", 20, 3},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.text) + " at " + std::to_string(step.left));
        // Without this the picture of the step before would still stand, and a repeated Draw that
        // did nothing would pass.
        Clear();
        line.Draw(step.left, 40, step.text, 1.0f, 1.0f, 0.0f, kWidth, kHeight);
        EXPECT_EQ(line.Uploads(), step.uploads);
        // Drawn again from the texture, the line is still exactly right.
        ExpectOnly(ExpectedLit(step.text, step.left, 40));
    }
    line.Release();
}

TEST_F(TextOverlayTest, LongTextAndOddBytesStayInTheirLine) {
    std::string bytes;
    // 151 is odd, so the low byte takes all 256 values before it repeats, and 512 steps give each
    // value twice. The first ones are 7, 158 and 53.
    for (int i = 0; i < 512; ++i) bytes += static_cast<char>((i * 151 + 7) & 0xFF);
    // The last text is nine bytes but eight glyphs, since the two bytes after "caf" make one box;
    // a drawer that counted bytes would shift the rest by a cell.
    const std::string cases[] = {std::string(100000, 'W'), bytes, "caf\xC3\xA9 \x01\x02\xFF"};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 20));
        Clear();
        DrawTextLine(4, 30, text, 1.0f, 1.0f, 0.0f, kWidth, kHeight);
        ExpectOnly(ExpectedLit(text, 4, 30));
    }
    // A non-ASCII character draws as the box.
    Clear();
    DrawTextLine(4, 30, "\xC3\xA9", 1.0f, 1.0f, 0.0f, kWidth, kHeight);
    std::string box;
    // A control byte is a box of its own, so the expected picture doesn't depend on how the
    // two-byte sequence is split.
    box += static_cast<char>(0x01);
    ExpectOnly(ExpectedLit(box, 4, 30));
}

// The GL state a scene may leave behind, as (name, query) pairs read back as doubles.
using Snapshot = std::vector<std::pair<std::string, std::vector<double>>>;

Snapshot TakeSnapshot() {
    struct Query {
        const char* name;
        GLenum pname;
        int count;
    };
    // The stack depths are read beside the matrices because a push without its pop can leave the
    // top matrix equal and would go unseen.
    const Query queries[] = {
        {"matrix mode", GL_MATRIX_MODE, 1},
        {"modelview matrix", GL_MODELVIEW_MATRIX, 16},
        {"projection matrix", GL_PROJECTION_MATRIX, 16},
        {"modelview stack depth", GL_MODELVIEW_STACK_DEPTH, 1},
        {"projection stack depth", GL_PROJECTION_STACK_DEPTH, 1},
        {"viewport", GL_VIEWPORT, 4},
        {"current colour", GL_CURRENT_COLOR, 4},
        {"raster position", GL_CURRENT_RASTER_POSITION, 4},
        {"raster colour", GL_CURRENT_RASTER_COLOR, 4},
        {"raster position valid", GL_CURRENT_RASTER_POSITION_VALID, 1},
        {"unpack alignment", GL_UNPACK_ALIGNMENT, 1},
        {"unpack row length", GL_UNPACK_ROW_LENGTH, 1},
        {"unpack skip rows", GL_UNPACK_SKIP_ROWS, 1},
        {"unpack skip pixels", GL_UNPACK_SKIP_PIXELS, 1},
        {"unpack lsb first", GL_UNPACK_LSB_FIRST, 1},
        {"colour write mask", GL_COLOR_WRITEMASK, 4},
        {"blend source", GL_BLEND_SRC, 1},
        {"blend destination", GL_BLEND_DST, 1},
        {"depth function", GL_DEPTH_FUNC, 1},
        {"2-D texture binding", GL_TEXTURE_BINDING_2D, 1},
        {"scissor box", GL_SCISSOR_BOX, 4},
        {"alpha test function", GL_ALPHA_TEST_FUNC, 1},
        {"alpha test reference", GL_ALPHA_TEST_REF, 1},
        {"polygon mode", GL_POLYGON_MODE, 2},
        {"texture matrix stack depth", GL_TEXTURE_STACK_DEPTH, 1},
    };
    const std::pair<const char*, GLenum> enables[] = {
        {"lighting", GL_LIGHTING},         {"light 0", GL_LIGHT0},
        {"depth test", GL_DEPTH_TEST},     {"1-D texture", GL_TEXTURE_1D},
        {"2-D texture", GL_TEXTURE_2D},    {"blend", GL_BLEND},
        {"fog", GL_FOG},                   {"alpha test", GL_ALPHA_TEST},
        {"stencil test", GL_STENCIL_TEST}, {"scissor test", GL_SCISSOR_TEST},
        {"logic op", GL_COLOR_LOGIC_OP},   {"dither", GL_DITHER},
        {"clip plane 0", GL_CLIP_PLANE0},  {"clip plane 5", GL_CLIP_PLANE5},
        {"colour material", GL_COLOR_MATERIAL}, {"line smooth", GL_LINE_SMOOTH},
        {"cull face", GL_CULL_FACE},
    };
    Snapshot snapshot;
    for (const Query& q : queries) {
        // Sixteen is the most any query here writes, for a matrix; the vector is then cut to the
        // query's own count so that the padding is not compared.
        std::vector<double> values(16, 0.0);
        glGetDoublev(q.pname, values.data());
        values.resize(q.count);
        snapshot.emplace_back(q.name, values);
    }
    for (const auto& [name, cap] : enables) {
        snapshot.emplace_back(name, std::vector<double>{glIsEnabled(cap) ? 1.0 : 0.0});
    }
    return snapshot;
}

void ExpectSame(const Snapshot& before, const Snapshot& after) {
    // The entries are matched by position, which holds as both snapshots come from the same tables
    // in the same order.
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i].first);
        EXPECT_EQ(before[i].second, after[i].second);
    }
}

// Everything a scene could have switched on that would hide, tint or move
// the text if it were left on.
void HostileScene() {
    glViewport(0, 0, 10, 10);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-3, 7, -2, 9, -5, 5);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.25f, -0.5f, 0.75f);
    glRotatef(30.0f, 0.0f, 0.0f, 1.0f);
    // Leaves the modelview stack one level deep with another matrix on top, so a drawer that
    // resets the stack instead of restoring it is found out.
    glPushMatrix();
    glScalef(2.0f, 2.0f, 2.0f);

    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // Lit, the text would take this blue glow on top of its colour.
    const GLfloat glow[] = {0.0f, 0.0f, 1.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, glow);
    glEnable(GL_DEPTH_TEST);
    // No fragment passes GL_NEVER, whatever its depth.
    glDepthFunc(GL_NEVER);
    // A textured quad would be lost to these: culled, outlined, or its
    // glyphs' alpha refused.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT_AND_BACK);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glAlphaFunc(GL_NEVER, 0.25f);
    // Scaled texture coordinates would make a textured quad sample the wrong part of its glyphs.
    glMatrixMode(GL_TEXTURE);
    glScalef(3.0f, 3.0f, 1.0f);
    glMatrixMode(GL_MODELVIEW);
    static GLuint texture = 0;
    if (!texture) glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // With GL's default modulation this blue turns yellow text black: (1, 1, 0) times (0, 0, 1) is
    // (0, 0, 0).
    const GLubyte blue[] = {0, 0, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, blue);
    // The default filter wants mipmaps; without them the texture would be incomplete, and GL would
    // draw as if texturing were off.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_ZERO);
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_NEVER, 0.0f);
    // The plane gives -1 for any point with w = 1, and negative means clipped, so nothing drawn is
    // left while it is on.
    const GLdouble everything[] = {0.0, 0.0, 0.0, -1.0};
    glClipPlane(GL_CLIP_PLANE0, everything);
    glEnable(GL_CLIP_PLANE0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LINE_SMOOTH);
    glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
    // Set with the clip plane on, so the position is clipped and becomes invalid, and bitmaps
    // drawn from it would vanish. The snapshot checks that this invalid state comes back as well.
    glRasterPos3f(1.0f, 2.0f, 0.5f);
    // These come after the glTexImage2D above, which would otherwise read past its four bytes. For
    // one-byte pixels a row of 3 is padded to 8, so an upload that kept these values would start 8
    // + 2 = 10 bytes in.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 3);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 1);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 2);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_TRUE);
    // Ends in texture mode, so a drawer that loads its matrices without choosing the mode would
    // change the wrong one.
    glMatrixMode(GL_TEXTURE);
}

TEST_F(TextOverlayTest, DrawsOverAnySceneAndLeavesItsStateAsItWas) {
    struct Case {
        std::string what;
        std::function<void()> setUp;
    };
    const Case cases[] = {
        {"GL defaults", [] {}},
        {"a scene's state", HostileScene},
    };
    for (const bool throughCache : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what + (throughCache ? " through the cached texture" : ""));
            // The colour mask and scissor box of an earlier scene would keep Clear from working,
            // so each case starts on a new context. The cached line is made after it, because its
            // texture belongs to that context.
            FreshContext();
            CachedTextLine cached;
            Clear();
            c.setUp();
            const Snapshot before = TakeSnapshot();
            if (throughCache)
                cached.Draw(16, 16, "Count Down:", 1.0f, 1.0f, 0.0f, kWidth, kHeight);
            else
                DrawTextLine(16, 16, "Count Down:", 1.0f, 1.0f, 0.0f, kWidth, kHeight);
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
            // Compared before the frame is read, so that nothing the reading sets can count as a
            // change made by the text.
            ExpectSame(before, TakeSnapshot());
            ExpectOnly(ExpectedLit("Count Down:", 16, 16));
            cached.Release();
        }
    }
}

}  // namespace
}  // namespace platform
