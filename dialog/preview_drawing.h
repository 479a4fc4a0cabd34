#pragma once

#include <string>

#include <GL/gl.h>

#include "dialog/preview_state.h"

namespace dialog {

// The preview's two textures, each a built-in bitmap transposed; 0 is none.
struct PreviewTextures {
    GLuint scrollTexture = 0;  // "SCROLLY", 512 x 256 texels
    GLuint logoTexture = 0;    // "LOGOTYPE", 128 x 256 texels
};

// The band the preview draws in lies above the 129-pixel group box of a
// dialog whose client area is `clientWidth` x `clientHeight`. The window the
// context draws on covers the client area's top `windowHeight` rows; it may
// stop short of the band's bottom, whose rows are then cut off, never
// squeezed.
// All three are in the layout's pixels; the window has `scale` screen
// pixels for each of them (a high-DPI screen's whole step).
struct PreviewBand {
    int clientWidth = 562;
    int clientHeight = 325;
    int windowHeight = 196;
    int scale = 1;
};

inline constexpr int kPreviewGroupBoxHeight = 129;

// Sets up the current context for the preview, in this order: black clear
// colour, smooth shading, depth test, the band's viewport, a 45-degree
// perspective with aspect client width / (client height - 80) in single
// precision, near 1 and far 20; the light and the material lists; then the
// two textures. False with a reason when a bitmap can't be read; the
// textures made so far are then deleted.
bool SetUpPreview(const PreviewBand& band, PreviewTextures& textures, std::string& error);

// Makes `texture` from the built-in bitmap of that name, 256 pixels wide and
// `height` high: texel row x is bitmap column x, so s runs down the bitmap
// and t across it. Clamped at the edges, nearest filtering.
bool LoadPreviewTexture(const char* resourceName, int height, GLuint& texture,
                        std::string& error);

// One frame of the state as it stands: clear, then the logotype's flight or
// the crawl. Changes nothing in the state.
void DrawPreviewFrame(const PreviewState& state, const PreviewTextures& textures);

// The logotype on a 4 x 2 rectangle centred on the view axis at its depth.
void DrawLogo(const PreviewState& state, GLuint logoTexture);
// A fifth of the page on a 4 x 5 plane leaning back 65 degrees.
void DrawCrawl(const PreviewState& state, GLuint scrollTexture);

// Deletes the scroll texture, then the logotype's.
void DeletePreviewTextures(PreviewTextures& textures);

}  // namespace dialog
