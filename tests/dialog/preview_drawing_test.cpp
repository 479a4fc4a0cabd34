#include "dialog/preview_drawing.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "pictures/bmp_reader.h"
#include "resources/resource_table.h"
#include "tests/support/gl_test_context.h"

namespace dialog {
namespace {

constexpr int kBandWidth = 562;
constexpr int kBandHeight = 196;  // 325 - 129: the part of the dialog above the group box

pictures::RgbImage Bitmap(const char* name) {
    const resources::Resource* resource = resources::FindResource(name);
    pictures::RgbImage image;
    std::string error;
    if (!resource || !pictures::DecodeBmp(resource->data, resource->size, image, error))
        ADD_FAILURE() << name << ": " << error;
    return image;
}

// A frame read back, rows from the top.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    support::Rgb At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    int Lit() const {
        int lit = 0;
        for (std::size_t i = 0; i < rgb.size(); i += 3) lit += (rgb[i] | rgb[i + 1] | rgb[i + 2]) != 0;
        return lit;
    }
};

Frame Draw(support::GlTestContext& gl, const PreviewState& state, const PreviewTextures& textures) {
    DrawPreviewFrame(state, textures);
    glFinish();
    return Frame{gl.Width(), gl.Height(), gl.Frame()};
}

// Where a point of the eye's space lands in the band, by the view the
// dialog asks for: 45 degrees high, aspect 562 / 245.
bool Project(double x, double y, double z, int& px, int& py) {
    if (z >= -1.0) return false;
    const double f = 1.0 / std::tan(22.5 * M_PI / 180.0);
    const double aspect = static_cast<double>(562.0f / 245.0f);
    const double nx = f / aspect * x / -z;
    const double ny = f * y / -z;
    px = static_cast<int>(std::floor((nx + 1.0) / 2.0 * kBandWidth));
    py = kBandHeight - 1 - static_cast<int>(std::floor((ny + 1.0) / 2.0 * kBandHeight));
    return px >= 0 && py >= 0 && px < kBandWidth && py < kBandHeight;
}

// The logotype and the page are yellow on black; a texel counts as bright or
// dark only where every texel within `radius` of it is too, so that a pixel
// or two of rounding can't pick a neighbour of the other kind.
enum class Shade { kMixed, kDark, kBright };
Shade NeighbourhoodShade(const pictures::RgbImage& image, int x, int y, int radius) {
    bool dark = true, bright = true;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int sx = x + dx, sy = y + dy;
            if (sx < 0 || sy < 0 || sx >= image.width || sy >= image.height) return Shade::kMixed;
            const pictures::Rgb c = image.Pixel(sx, sy);
            dark = dark && c.r == 0 && c.g == 0 && c.b == 0;
            bright = bright && c.r >= 120;
        }
    }
    return dark ? Shade::kDark : bright ? Shade::kBright : Shade::kMixed;
}

bool LooksBright(const support::Rgb& c) { return c.r >= 100 && c.g >= 80 && c.b < c.r / 2; }
bool LooksBlack(const support::Rgb& c) { return c.r + c.g + c.b <= 6; }

// Compares the frame with the bitmap at every texel of a grid whose
// neighbourhood is all bright or all dark; `where` maps a bitmap pixel's
// centre to the eye's space. Returns how many bright and dark places it saw.
template <class Where>
void ExpectBitmapShown(const Frame& frame, const pictures::RgbImage& image, int radius, int rows0,
                       int rows1, Where where, int& bright, int& dark) {
    bright = dark = 0;
    for (int y = rows0; y < rows1; y += 2) {
        for (int x = 0; x < image.width; x += 2) {
            const Shade shade = NeighbourhoodShade(image, x, y, radius);
            if (shade == Shade::kMixed) continue;
            double ex, ey, ez;
            where(x + 0.5, y + 0.5, ex, ey, ez);
            int px, py;
            if (!Project(ex, ey, ez, px, py)) continue;
            const support::Rgb seen = frame.At(px, py);
            if (shade == Shade::kBright) {
                ++bright;
                EXPECT_TRUE(LooksBright(seen)) << "bitmap " << x << "," << y << " at " << px << ","
                                               << py << " shows " << seen;
            } else {
                ++dark;
                EXPECT_TRUE(LooksBlack(seen)) << "bitmap " << x << "," << y << " at " << px << ","
                                              << py << " shows " << seen;
            }
        }
    }
}

class PreviewDrawingTest : public testing::Test {
protected:
    PreviewDrawingTest() : gl_(kBandWidth, kBandHeight) {
        std::string error;
        EXPECT_TRUE(SetUpPreview(PreviewBand{562, 325, kBandHeight}, textures_, error)) << error;
    }
    ~PreviewDrawingTest() override { DeletePreviewTextures(textures_); }

    support::GlTestContext gl_;
    PreviewTextures textures_;
};

TEST_F(PreviewDrawingTest, SetUpGivesTheBandsViewLightAndMaterials) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], 562);
    EXPECT_EQ(viewport[3], 196);
    GLfloat p[16];
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    const double f = 1 / std::tan(22.5 * M_PI / 180);
    // The aspect divides by the client height less 80 (245), not the band's 196.
    EXPECT_NEAR(p[0], f / static_cast<double>(562.0f / 245.0f), 1e-5);
    EXPECT_NEAR(p[5], f, 1e-5);
    EXPECT_NEAR(p[10], -21.0 / 19.0, 1e-5);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    for (GLuint list = 1; list <= 15; ++list) EXPECT_TRUE(glIsList(list)) << list;
}

TEST_F(PreviewDrawingTest, TexturesHoldTheBitmapsTransposed) {
    const struct {
        const char* name;
        GLuint texture;
        int height;
    } kCases[] = {{"SCROLLY", textures_.scrollTexture, 512}, {"LOGOTYPE", textures_.logoTexture, 128}};
    for (const auto& k : kCases) {
        SCOPED_TRACE(k.name);
        const pictures::RgbImage image = Bitmap(k.name);
        ASSERT_EQ(image.width, 256);
        ASSERT_EQ(image.height, k.height);
        ASSERT_NE(k.texture, 0u);
        glBindTexture(GL_TEXTURE_2D, k.texture);
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        EXPECT_EQ(w, k.height);
        EXPECT_EQ(h, 256);
        std::vector<std::uint8_t> texels(static_cast<std::size_t>(w) * h * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        int wrong = 0;
        for (int x = 0; x < 256; ++x) {
            for (int y = 0; y < k.height; ++y) {
                const std::uint8_t* t = &texels[(static_cast<std::size_t>(x) * k.height + y) * 4];
                const pictures::Rgb c = image.Pixel(x, y);
                wrong += t[0] != c.r || t[1] != c.g || t[2] != c.b || t[3] != 255;
            }
        }
        EXPECT_EQ(wrong, 0) << "texel (y, x) must be bitmap pixel (x, y), opaque";
        // Edges beyond 0..1 show the clamped rows, which are black.
        for (int x = 0; x < 256; x += 17) {
            EXPECT_EQ(image.Pixel(x, 0), pictures::Rgb{}) << x;
            EXPECT_EQ(image.Pixel(x, k.height - 1), pictures::Rgb{}) << x;
        }
    }
    GLint wrap = 0, filter = 0;
    glBindTexture(GL_TEXTURE_2D, textures_.logoTexture);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
    EXPECT_EQ(wrap, GL_CLAMP);
    EXPECT_EQ(filter, GL_NEAREST);
}

TEST_F(PreviewDrawingTest, TheFirstTenFramesShowNothingThenTheLogotypeFillsTheView) {
    PreviewState state;
    for (int frame = 1; frame <= 10; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(Draw(gl_, state, textures_).Lit(), 0) << "nearer than the near plane";
        AdvancePreview(state);
    }
    AdvancePreview(state);  // frame 11 lies on the near plane itself
    const int lit12 = Draw(gl_, state, textures_).Lit();
    EXPECT_GT(lit12, kBandWidth * kBandHeight / 4) << "larger than the view";
    for (int frame = 12; frame < 190; ++frame) AdvancePreview(state);
    const int lit190 = Draw(gl_, state, textures_).Lit();
    EXPECT_GT(lit190, 0);
    EXPECT_LT(lit190, lit12 / 20) << "small near the far plane";
}

TEST_F(PreviewDrawingTest, TheLogotypeShowsUprightAndUnmirrored) {
    const pictures::RgbImage logo = Bitmap("LOGOTYPE");
    // The radius covers the texels a pixel spans at that depth, and a pixel more.
    const struct {
        float depth;
        int radius;
    } kCases[] = {{-1.1f, 1}, {-3.0f, 2}, {-10.0f, 4}};
    for (const auto& k : kCases) {
        SCOPED_TRACE(k.depth);
        PreviewState state;
        state.logoDepth = k.depth;
        const Frame frame = Draw(gl_, state, textures_);
        int bright = 0, dark = 0;
        ExpectBitmapShown(frame, logo, k.radius, 0, 128,
                          [&](double x, double y, double& ex, double& ey, double& ez) {
                              // t across the bitmap is x on the 4-wide quad, s
                              // down it is y on the 2-high one, from the top.
                              ex = 2.0 * (x / 256.0 * 2.0 - 1.0);
                              ey = 1.0 - y / 128.0 * 2.0;
                              ez = k.depth;
                          },
                          bright, dark);
        EXPECT_GT(bright, 20);
        EXPECT_GT(dark, 20);
    }
}

TEST_F(PreviewDrawingTest, TheCrawlShowsAFifthOfThePageUpTheTiltedPlane) {
    const pictures::RgbImage page = Bitmap("SCROLLY");
    PreviewState state;
    state.previewPhase = PreviewPhase::kTextCrawl;
    // The page's top fifth, its heading on the near half of the plane.
    state.crawlTop = 0.0f;
    state.crawlBottom = 0.2f;
    const Frame frame = Draw(gl_, state, textures_);
    const double c = std::cos(65.0 * M_PI / 180.0), s = std::sin(65.0 * M_PI / 180.0);
    int bright = 0, dark = 0;
    ExpectBitmapShown(frame, page, 1, 0, static_cast<int>(0.2 * 512),
                      [&](double x, double y, double& ex, double& ey, double& ez) {
                          // The page row's place between the near (v = -1) and far
                          // (v = 1) edges; the plane is 4 x 5, leaning back 65
                          // degrees about its line 0.75 below the view axis at -3.
                          const double u = x / 256.0 * 2.0 - 1.0;
                          const double v = 2.0 * (y / 512.0 - state.crawlBottom) /
                                               (state.crawlTop - state.crawlBottom) - 1.0;
                          const double py = 2.5 * (v + 0.75);
                          ex = 2.0 * u;
                          ey = py * c - 0.75;
                          ez = -py * s - 3.0;
                      },
                      bright, dark);
    EXPECT_GT(bright, 20);
    EXPECT_GT(dark, 20);

    // At the switch to the crawl the plane shows the page's black top edge.
    state.crawlTop = -0.2f;
    state.crawlBottom = 0.0f;
    EXPECT_EQ(Draw(gl_, state, textures_).Lit(), 0);
}

TEST(PreviewBandWindow, AWindowShorterThanTheBandCutsItsBottomRows) {
    PreviewState state;
    state.logoDepth = -2.0f;
    Frame whole, cut;
    {
        support::GlTestContext gl(kBandWidth, kBandHeight);
        PreviewTextures textures;
        std::string error;
        ASSERT_TRUE(SetUpPreview(PreviewBand{562, 325, kBandHeight}, textures, error)) << error;
        whole = Draw(gl, state, textures);
        DeletePreviewTextures(textures);
    }
    {
        support::GlTestContext gl(kBandWidth, 186);
        PreviewTextures textures;
        std::string error;
        ASSERT_TRUE(SetUpPreview(PreviewBand{562, 325, 186}, textures, error)) << error;
        cut = Draw(gl, state, textures);
        DeletePreviewTextures(textures);
    }
    int differ = 0;
    for (int y = 0; y < 186; ++y)
        for (int x = 0; x < kBandWidth; ++x) {
            const support::Rgb a = whole.At(x, y), b = cut.At(x, y);
            differ += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 6;
        }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(whole.Lit(), 1000);
}

}  // namespace
}  // namespace dialog
