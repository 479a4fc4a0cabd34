#pragma once

#include <array>
#include <cstddef>

#include "pictures/bmp_reader.h"

namespace pictures {

// The picture texture: 256 x 256 texels, red, green, blue, alpha.
constexpr int kTextureSize = 256;
constexpr std::size_t kStagingBytes = static_cast<std::size_t>(kTextureSize) * kTextureSize * 4;
constexpr int kMaxOutlinePoints = 30;
constexpr int kMaxMarkerPoints = 90;

// The staging buffer holds the picture transposed: texel (s, t) lives at byte
// (t * 256 + s) * 4 and holds picture pixel (x = t, y = s), row 0 the top row.
using StagingTexture = std::array<unsigned char, kStagingBytes>;

constexpr std::size_t TexelOffset(int x, int y) {
    return (static_cast<std::size_t>(x) * kTextureSize + static_cast<std::size_t>(y)) * 4;
}

// A corner of a cut-out shape: position (x right, y up, the picture's centre at
// the origin, -0.5..+0.5) and the texture coordinates that show the picture
// pixel at that place.
struct OutlinePoint {
    float x = 0.0f;
    float y = 0.0f;
    float s = 0.0f;
    float t = 0.0f;
};

struct MarkerOutline {
    int count = 0;
    std::array<OutlinePoint, kMaxOutlinePoints> points{};
};

struct MarkerPosition {
    float x = 0.0f;
    float y = 0.0f;
};

struct MarkerPointList {
    int count = 0;
    std::array<MarkerPosition, kMaxMarkerPoints> points{};
};

enum class MarkerColour { Red = 0, Green = 1, Blue = 2 };

// What the scan finds in one picture: the outlines in drawing order (red,
// green, blue) and `MarkerPoints`, every recorded marker in scan order.
struct PictureMarkers {
    std::array<MarkerOutline, 3> outlines{};
    MarkerPointList markerPoints{};

    MarkerOutline& Outline(MarkerColour colour) { return outlines[static_cast<int>(colour)]; }
    const MarkerOutline& Outline(MarkerColour colour) const {
        return outlines[static_cast<int>(colour)];
    }
};

// The colour a pixel marks, if it is exactly pure red, green or blue.
bool IsMarkerColour(Rgb colour, MarkerColour& which);

// Copies the top-left 256 x 256 pixels of the canvas into the staging buffer
// in the texture layout, alpha 255; pixels beyond the canvas are white.
void FillStagingTexture(const RgbImage& canvas, StagingTexture& staging);

// Scans the staging buffer for marker pixels and fills `markers` (cleared
// first). Left pass: rows 0..255, columns 0..127; right pass: rows 255..0,
// columns 128..255; each row left to right. A marker at (x, y) gives
// u = (x + 1) / 256 in the left pass and (x - 1) / 256 in the right pass,
// v = y / 256, the point (u - 0.5, 0.5 - v) with texture coordinates (v, u),
// and is painted over in the staging buffer with the colour that picture pixel
// (0, 0) has there. A marker whose outline already holds 30 points is painted
// over but not recorded, so `MarkerPoints` never exceeds 90.
// An external picture is not scanned. When no outline has a point, the red
// outline and `MarkerPoints` get the default square of eight points.
void ScanMarkers(StagingTexture& staging, bool externalPicture, PictureMarkers& markers);

// How many outline corners the cut-outs draw: each outline's points, at
// most 30 of each.
int OutlineVertexCount(const PictureMarkers& markers);

// Everything of loading a picture texture that needs no GL: clears the
// markers, fills the staging buffer and, for styles 1 and 2, scans it.
void PreparePictureTexture(const RgbImage& canvas, int pictureStyle, bool externalPicture,
                           StagingTexture& staging, PictureMarkers& markers);

}  // namespace pictures
