/*
 * Runs PictureLibrary and PictureTexture against a real OpenGL context and checks the resulting GL
 * state. The library prepares a picture's bytes in its staging buffer, and PictureTexture::Follow
 * then turns the latest preparation into a texture, or into none. The tests read the texture back,
 * or ask GL whether a name is still alive. Each test creates its context before the texture
 * object, so the context exists before the first GL call and is destroyed last. The parameter
 * helpers act on whatever texture is bound, so they rely on Follow leaving its texture bound.
 */
#include "pictures/picture_texture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pictures/picture_table.h"
#include "tests/support/gl_test_context.h"

namespace pictures {
namespace {

constexpr int kNarrowCard = 57;

// The bound texture's level 0, read back as RGBA bytes.
std::vector<unsigned char> ReadBack(GLuint texture) {
    // glGetTexImage isn't told the buffer's size, so kStagingBytes must cover the whole level: 256
    // x 256 texels of 4 bytes are 262,144 bytes.
    std::vector<unsigned char> texels(kStagingBytes);
    // The texture stays bound afterwards, which later parameter queries would see.
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

// Answers for the currently bound texture, so the caller must have the right one bound.
GLint TexParameter(GLenum name) {
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

GLint LevelParameter(GLenum name) {
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, name, &value);
    return value;
}

// Prepares and follows in one step, as one frame would. Having no picture is a valid outcome, not
// a failure. A failed assertion leaves only this helper: Follow is skipped and the calling test
// goes on with the old texture.
void Reload(PictureLibrary& library, PictureTexture& texture, int selector, int style) {
    std::string error;
    ASSERT_NE(library.PrepareTexture(selector, style, error), TexturePreparation::kFailed) << error;
    texture.Follow(library);
}

TEST(PictureTexture, UploadsThePictureTransposed) {
    support::GlTestContext gl(16, 16);
    // GL starts with an alignment of 4, so it is set to 1 here; reading 4 after the first reload
    // then shows that the upload set it.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    PictureLibrary library;
    PictureTexture texture;
    for (int selector : {0, 43, kNarrowCard, kRivalFacePicture}) {
        SCOPED_TRACE(PictureResourceName(selector));
        Reload(library, texture, selector, 2);
        ASSERT_NE(texture.Name(), 0u);
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(static_cast<GLuint>(bound), texture.Name());
        GLint alignment = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        EXPECT_EQ(alignment, 4);

        EXPECT_EQ(TexParameter(GL_TEXTURE_WRAP_S), GL_CLAMP);
        EXPECT_EQ(TexParameter(GL_TEXTURE_WRAP_T), GL_CLAMP);
        EXPECT_EQ(TexParameter(GL_TEXTURE_MAG_FILTER), GL_NEAREST);
        EXPECT_EQ(TexParameter(GL_TEXTURE_MIN_FILTER), GL_NEAREST);
        EXPECT_EQ(LevelParameter(GL_TEXTURE_WIDTH), 256);
        EXPECT_EQ(LevelParameter(GL_TEXTURE_HEIGHT), 256);
        EXPECT_EQ(LevelParameter(GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA);

        const std::vector<unsigned char> texels = ReadBack(texture.Name());
        // Compares the whole level with the staging buffer. The points below then tie those bytes
        // to the canvas, so together they cover the path from picture to texture.
        EXPECT_TRUE(std::equal(texels.begin(), texels.end(), library.Staging().begin()));
        // Texture row t holds picture column t; texel s in it, picture row s.
        const RgbImage& canvas = library.Canvas();
        // Most points come with their mirror image, such as (200, 17) and (17, 200), so an upload
        // that wasn't transposed would read the wrong pixel.
        const int points[][2] = {{1, 2}, {2, 1}, {200, 17}, {17, 200}, {241, 255}, {250, 3}};
        for (const auto& p : points) {
            const int x = p[0], y = p[1];
            // The column picks the texture row: for (200, 17) the offset is (200 x 256 + 17) x 4 =
            // 204,868, and for (17, 200) it is 18,208.
            const std::size_t at = (static_cast<std::size_t>(x) * 256 + y) * 4;
            const Rgb want = canvas.Pixel(x, y);
            MarkerColour marker;
            if (IsMarkerColour(want, marker)) continue;  // painted over by the scan
            EXPECT_EQ(texels[at], want.r) << x << ", " << y;
            EXPECT_EQ(texels[at + 1], want.g) << x << ", " << y;
            EXPECT_EQ(texels[at + 2], want.b) << x << ", " << y;
            EXPECT_EQ(texels[at + 3], 255) << x << ", " << y;
        }
        if (selector == kNarrowCard) {
            // Picture columns 242 to 255 must be white beside this card, sampled at picture row
            // 100. The sum reaches 765 only if red, green and blue are each 255.
            for (int x = 242; x < 256; ++x) {
                const std::size_t at = (static_cast<std::size_t>(x) * 256 + 100) * 4;
                EXPECT_EQ(texels[at] + texels[at + 1] + texels[at + 2], 3 * 255) << "row " << x;
            }
        }
    }
    // GL keeps an error until it is asked for, so one query at the end also catches errors from
    // earlier calls.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(PictureTexture, OneLiveTextureAndNoneAfterNoPicture) {
    support::GlTestContext gl(16, 16);
    PictureLibrary library;
    PictureTexture texture;
    Reload(library, texture, 0, 0);
    // The name is copied because the next reload replaces it, and GL must be asked about the old
    // one afterwards.
    const GLuint first = texture.Name();
    Reload(library, texture, 5, 0);
    EXPECT_FALSE(glIsTexture(first)) << "the previous texture is deleted";
    EXPECT_TRUE(glIsTexture(texture.Name()));
    const GLuint second = texture.Name();

    Reload(library, texture, kNoPicture, 2);
    EXPECT_FALSE(glIsTexture(second));
    EXPECT_EQ(texture.Name(), 0u);

    // A freed name may be handed to the next texture made (Mesa happens not
    // to reuse names soon, other drivers do): another part of the program now
    // owns it, and the picture's next reloads must leave it alone.
    const GLuint other = second;
    // Binding an unused name creates a texture object under it, which imitates a driver handing
    // the freed name out again.
    glBindTexture(GL_TEXTURE_2D, other);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, "\x1\x2\x3\x4");
    // Going from no picture to no picture, and then to a new one, are the two steps where a
    // remembered old name could be deleted a second time.
    Reload(library, texture, kNoPicture, 2);
    Reload(library, texture, 0, 0);
    EXPECT_TRUE(glIsTexture(other));
    EXPECT_NE(texture.Name(), other);

    texture.Delete();
    EXPECT_EQ(texture.Name(), 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The drawing follows what the step prepared: once per preparation however
// often it draws, and the latest of several prepared between two drawings.
TEST(PictureTexture, FollowsTheLastPreparationOnce) {
    support::GlTestContext gl(16, 16);
    PictureLibrary library;
    PictureTexture texture;
    std::string error;
    texture.Follow(library);
    EXPECT_EQ(texture.Name(), 0u) << "nothing prepared, no texture";

    ASSERT_EQ(library.PrepareTexture(43, 2, error), TexturePreparation::kReady) << error;
    texture.Follow(library);
    const GLuint made = texture.Name();
    ASSERT_NE(made, 0u);
    // Nothing was prepared since the last call, so the name must stay the same.
    texture.Follow(library);
    EXPECT_EQ(texture.Name(), made) << "a second drawing of the frame makes no new texture";
    EXPECT_TRUE(glIsTexture(made));

    // Two preparations between drawings (the frames between the recorder's
    // written ones): only the last one is made.
    ASSERT_EQ(library.PrepareTexture(kNoPicture, 2, error), TexturePreparation::kNoPicture);
    // Overtakes the preparation before it, which no drawing ever followed.
    ASSERT_EQ(library.PrepareTexture(kRivalFacePicture, 2, error), TexturePreparation::kReady) << error;
    texture.Follow(library);
    EXPECT_FALSE(glIsTexture(made));
    ASSERT_NE(texture.Name(), 0u);
    // Staging holds the last prepared picture, so equal bytes show that the texture was made from
    // that one. The temporary vector lives until the end of the full expression, long enough for
    // the comparison.
    EXPECT_TRUE(std::equal(library.Staging().begin(), library.Staging().end(), ReadBack(texture.Name()).begin()));

    // Here the empty preparation is the latest one, so following it must remove the texture.
    ASSERT_EQ(library.PrepareTexture(kNoPicture, 2, error), TexturePreparation::kNoPicture);
    texture.Follow(library);
    EXPECT_EQ(texture.Name(), 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace pictures
