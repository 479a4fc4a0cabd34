/*
 * Draws the dialog's animated preview with fixed-function OpenGL. SetUpPreview has to run first
 * with the context current: it fixes the viewport, projection and lighting and fills the caller's
 * PreviewTextures. DrawPreviewFrame can then be called for each frame; it reads the state and
 * draws either the logotype or the crawl with the matching texture. DeletePreviewTextures gives
 * the texture names back and needs that same context current.
 */
#include "dialog/preview_drawing.h"

#include <cstddef>
#include <vector>

#include <GL/glu.h>

#include "models/materials.h"
#include "pictures/bmp_reader.h"
#include "resources/resource_table.h"

namespace dialog {

namespace {

constexpr int kBitmapWidth = 256;
constexpr int kScrollHeight = 512;
constexpr int kLogoHeight = 128;
// The projection's aspect divides by the client height less this, not by
// the band's height, so the picture comes out a little wider than square.
constexpr int kAspectHeightOffset = 80;

// The decal quads take the texel's colour exactly: alpha is 255 throughout.
void BeginDecal(GLuint texture) {
    // Leaves texturing on and the texture bound, so the caller has to disable GL_TEXTURE_2D after
    // its quad.
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glBindTexture(GL_TEXTURE_2D, texture);
}

}  // namespace

bool SetUpPreview(const PreviewBand& band, PreviewTextures& textures, std::string& error) {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_DEPTH_TEST);
    // The viewport's bottom edge is the group box's top, counted from the
    // bottom of the window the context draws on.
    const int bandHeight = band.clientHeight - kPreviewGroupBoxHeight;
    // OpenGL counts rows from the window's bottom. With the default band the height is 325 - 129 =
    // 196 and the bottom edge 196 - 196 = 0; a window of only 180 rows gives -16, so the lowest 16
    // rows fall outside it and the scale of the picture is unchanged.
    glViewport(0, (band.windowHeight - bandHeight) * band.scale, band.clientWidth * band.scale,
               bandHeight * band.scale);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // With the defaults this is 562 / 245, about 2.29, while the viewport is 562 / 196, about
    // 2.87: shapes are stretched sideways by 245 / 196 = 1.25.
    const float aspect = static_cast<float>(band.clientWidth) /
                         static_cast<float>(band.clientHeight - kAspectHeightOffset);
    gluPerspective(45.0, aspect, 1.0, 20.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    models::SetUpLighting();
    models::BuildMaterialLists();
    if (!LoadPreviewTexture("SCROLLY", kScrollHeight, textures.scrollTexture, error) ||
        !LoadPreviewTexture("LOGOTYPE", kLogoHeight, textures.logoTexture, error)) {
        // The scroll texture may already exist when the logotype's fails. Names that are still 0
        // are skipped, which relies on the caller passing in `textures` with both at 0.
        DeletePreviewTextures(textures);
        return false;
    }
    return true;
}

// Every check comes before glGenTextures, so a false return leaves `texture` as it was and puts
// the reason in `error`. A name already held in `texture` is overwritten, not deleted.
bool LoadPreviewTexture(const char* resourceName, int height, GLuint& texture,
                        std::string& error) {
    const resources::Resource* resource = resources::FindResource(resourceName);
    if (!resource) {
        error = std::string("the built-in bitmap ") + resourceName + " is missing";
        return false;
    }
    pictures::RgbImage image;
    std::string reason;
    if (!pictures::DecodeBmp(resource->data, resource->size, image, reason)) {
        error = std::string("the built-in bitmap ") + resourceName + " is unreadable: " + reason;
        return false;
    }
    // The loops below run to these fixed sizes, not to the image's own, so a bitmap of another
    // size must be turned away here.
    if (image.width != kBitmapWidth || image.height != height) {
        error = std::string("the built-in bitmap ") + resourceName + " is " +
                std::to_string(image.width) + " x " + std::to_string(image.height) + ", not " +
                std::to_string(kBitmapWidth) + " x " + std::to_string(height);
        return false;
    }
    // Column by column of the bitmap: row x of the texture is column x.
    std::vector<unsigned char> texels;
    texels.reserve(static_cast<std::size_t>(kBitmapWidth) * height * 4);
    // Pixel (x, y) lands at byte (x * height + y) * 4. In the 512-high page, pixel (1, 0) starts
    // at byte 2048, the beginning of the second texel row.
    for (int x = 0; x < kBitmapWidth; ++x) {
        for (int y = 0; y < height; ++y) {
            const pictures::Rgb colour = image.Pixel(x, y);
            texels.insert(texels.end(), {colour.r, colour.g, colour.b, 255});
        }
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    // Only level 0 is uploaded, and the default minifying filter expects mipmaps: without this
    // line the texture would be incomplete and not be applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Width and height look swapped because the texels are transposed: a texture row is one bitmap
    // column, `height` texels long.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, height, kBitmapWidth, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texels.data());
    return true;
}

void DrawPreviewFrame(const PreviewState& state, const PreviewTextures& textures) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    switch (state.previewPhase) {
        case PreviewPhase::kLogoFlight: DrawLogo(state, textures.logoTexture); break;
        case PreviewPhase::kTextCrawl: DrawCrawl(state, textures.scrollTexture); break;
    }
    glPopMatrix();
}

// The unit square spans -1 to 1, so the scale makes it 4 wide and 2 high. The s coordinate changes
// from the top edge to the bottom one and t from left to right, which undoes the transposing.
// Until the depth passes -1, the near plane clips the whole rectangle.
void DrawLogo(const PreviewState& state, GLuint logoTexture) {
    glPushMatrix();
    BeginDecal(logoTexture);
    glTranslatef(0.0f, 0.0f, state.logoDepth);
    glScalef(2.0f, 1.0f, 1.0f);
    glBegin(GL_POLYGON);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-1.0f, 1.0f, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(1.0f, 1.0f, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(1.0f, -1.0f, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(-1.0f, -1.0f, 0.0f);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}

// The transforms reach the vertices last call first: shift up, scale, tilt, then move away. The
// far edge goes from y = 1 to 1.75 * 2.5 = 4.375 and ends near y 1.10, z -6.97; the near edge ends
// near y -1.01, z -2.43.
void DrawCrawl(const PreviewState& state, GLuint scrollTexture) {
    glPushMatrix();
    BeginDecal(scrollTexture);
    glTranslatef(0.0f, -0.75f, -3.0f);
    glRotatef(-65.0f, 1.0f, 0.0f, 0.0f);
    glScalef(2.0f, 2.5f, 1.0f);
    glTranslatef(0.0f, 0.75f, 0.0f);
    glBegin(GL_POLYGON);
    // These coordinates run outside 0 to 1 at both ends of the crawl. At the start they span -0.2
    // to 0, and clamping repeats the page's first pixel row over the whole plane.
    glTexCoord2f(state.crawlTop, 0.0f);
    glVertex3f(-1.0f, 1.0f, 0.0f);
    glTexCoord2f(state.crawlTop, 1.0f);
    glVertex3f(1.0f, 1.0f, 0.0f);
    glTexCoord2f(state.crawlBottom, 1.0f);
    glVertex3f(1.0f, -1.0f, 0.0f);
    glTexCoord2f(state.crawlBottom, 0.0f);
    glVertex3f(-1.0f, -1.0f, 0.0f);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}

// Setting each name to 0 makes a second call do nothing.
void DeletePreviewTextures(PreviewTextures& textures) {
    if (textures.scrollTexture != 0) glDeleteTextures(1, &textures.scrollTexture);
    textures.scrollTexture = 0;
    if (textures.logoTexture != 0) glDeleteTextures(1, &textures.logoTexture);
    textures.logoTexture = 0;
}

}  // namespace dialog
