/*
 * Lays a picture out as texture bytes and turns its pure red, green and blue pixels into the
 * corners of cut-out shapes. PreparePictureTexture fills the staging buffer first, because the
 * scan reads its pixels from there and paints over the markers there, leaving the canvas as it
 * was. A picture in which the scan records nothing gets a default square, so a scan always ends
 * with an outline to draw.
 */
#include "pictures/marker_scan.h"

#include <algorithm>

namespace pictures {

namespace {

constexpr int kHalf = kTextureSize / 2;

struct DefaultCorner {
    float x, y, s, t;
};

// Used when a picture carries no markers: the whole picture as an
// eight-cornered square, clockwise from the top-left corner.
constexpr DefaultCorner kDefaultSquare[] = {
    {-0.5f, 0.5f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f, 0.5f},  {0.5f, 0.5f, 0.0f, 1.0f},
    {0.5f, 0.0f, 0.5f, 1.0f},  {0.5f, -0.5f, 1.0f, 1.0f}, {0.0f, -0.5f, 1.0f, 0.5f},
    {-0.5f, -0.5f, 1.0f, 0.0f}, {-0.5f, 0.0f, 0.5f, 0.0f},
};

void VisitPixel(StagingTexture& staging, int x, int y, int shift, PictureMarkers& markers) {
    unsigned char* texel = staging.data() + TexelOffset(x, y);
    MarkerColour colour;
    if (!IsMarkerColour(Rgb{texel[0], texel[1], texel[2]}, colour)) return;

    MarkerOutline& outline = markers.Outline(colour);
    // Both counts grow together, so the total reaches 90 only when all three outlines hold 30.
    if (outline.count < kMaxOutlinePoints && markers.markerPoints.count < kMaxMarkerPoints) {
        // Each point moves one pixel towards the vertical centre line.
        const float u = static_cast<float>(x + shift) / 256.0f;
        const float v = static_cast<float>(y) / 256.0f;
        const float px = u - 0.5f;
        const float py = 0.5f - v;
        // In the left pass a marker at (10, 64) has u = 11 / 256 = 0.043 and v = 64 / 256 = 0.25,
        // which gives the point (-0.457, 0.25) with s = 0.25 and t = 0.043; s takes the row
        // because the buffer is transposed.
        outline.points[outline.count++] = OutlinePoint{px, py, v, u};
        markers.markerPoints.points[markers.markerPoints.count++] = MarkerPosition{px, py};
    }
    // Pixel (0, 0) is texel 0; it is read now, so a marker there keeps its colour
    // and lends it to every later marker.
    texel[0] = staging[0];
    texel[1] = staging[1];
    texel[2] = staging[2];
}

}  // namespace

// The match is exact, so (254, 0, 0) marks nothing; `which` is left untouched on false.
bool IsMarkerColour(Rgb colour, MarkerColour& which) {
    if (colour == Rgb{255, 0, 0}) {
        which = MarkerColour::Red;
    } else if (colour == Rgb{0, 255, 0}) {
        which = MarkerColour::Green;
    } else if (colour == Rgb{0, 0, 255}) {
        which = MarkerColour::Blue;
    } else {
        return false;
    }
    return true;
}

void FillStagingTexture(const RgbImage& canvas, StagingTexture& staging) {
    for (int x = 0; x < kTextureSize; ++x) {
        for (int y = 0; y < kTextureSize; ++y) {
            const Rgb c = canvas.Pixel(x, y);
            unsigned char* texel = staging.data() + TexelOffset(x, y);
            texel[0] = c.r;
            texel[1] = c.g;
            texel[2] = c.b;
            texel[3] = 255;
        }
    }
}

void ScanMarkers(StagingTexture& staging, bool externalPicture, PictureMarkers& markers) {
    markers = PictureMarkers{};
    if (!externalPicture) {
        for (int y = 0; y < kTextureSize; ++y) {
            for (int x = 0; x < kHalf; ++x) VisitPixel(staging, x, y, +1, markers);
        }
        // Going down the left half and back up the right half lists the points in order round a
        // shape, instead of jumping from side to side.
        for (int y = kTextureSize - 1; y >= 0; --y) {
            for (int x = kHalf; x < kTextureSize; ++x) VisitPixel(staging, x, y, -1, markers);
        }
    }
    bool anyOutline = false;
    for (const MarkerOutline& outline : markers.outlines) anyOutline |= outline.count > 0;
    if (anyOutline) return;

    MarkerOutline& red = markers.Outline(MarkerColour::Red);
    for (const DefaultCorner& corner : kDefaultSquare) {
        red.points[red.count++] = OutlinePoint{corner.x, corner.y, corner.s, corner.t};
        markers.markerPoints.points[markers.markerPoints.count++] = MarkerPosition{corner.x, corner.y};
    }
}

int OutlineVertexCount(const PictureMarkers& markers) {
    int count = 0;
    for (const MarkerOutline& outline : markers.outlines) {
        if (outline.count > 0) count += std::min(outline.count, kMaxOutlinePoints);
    }
    return count;
}

void PreparePictureTexture(const RgbImage& canvas, int pictureStyle, bool externalPicture,
                           StagingTexture& staging, PictureMarkers& markers) {
    // Cleared here as well, because styles other than 1 and 2 never reach ScanMarkers and would
    // keep the previous outlines.
    markers = PictureMarkers{};
    FillStagingTexture(canvas, staging);
    if (pictureStyle == 1 || pictureStyle == 2) {
        ScanMarkers(staging, externalPicture, markers);
    }
}

}  // namespace pictures
