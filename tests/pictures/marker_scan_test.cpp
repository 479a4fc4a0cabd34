/*
 * Checks how a picture becomes a 256 x 256 RGBA staging texture and how pure red, green and blue
 * pixels in it become outline points. A test paints single pixels on a plain image, Scan passes it
 * through PreparePictureTexture, and the test reads the texels back with Texel and the points from
 * the returned markers. The texture is transposed: a picture column becomes a texture row.
 * Coordinates are compared without a tolerance because they are multiples of 1/256, which a float
 * holds exactly.
 */
#include "pictures/marker_scan.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace pictures {
namespace {

// Not a marker colour, so a plain picture yields no points until a test sets a pixel. It also
// fills the top-left pixel, whose colour is painted over the markers found.
const Rgb kBackground{8, 8, 115};
const Rgb kRed{255, 0, 0};
const Rgb kGreen{0, 255, 0};
const Rgb kBlue{0, 0, 255};
const Rgb kWhite{255, 255, 255};
// Close to red but no marker, since the match is exact. Its three unequal channels would also show
// up a swapped channel order.
const Rgb kNearRed{250, 20, 30};

RgbImage Plain(int width = 256, int height = 256, Rgb fill = kBackground) {
    RgbImage image;
    image.Resize(width, height, fill);
    return image;
}

// Takes picture coordinates; TexelOffset does the transposing. Alpha is dropped, so it needs its
// own check.
Rgb Texel(const StagingTexture& staging, int x, int y) {
    const unsigned char* t = staging.data() + TexelOffset(x, y);
    return Rgb{t[0], t[1], t[2]};
}

struct Scanned {
    // Held by pointer, so a Scanned can be handed back without copying the texel block.
    std::unique_ptr<StagingTexture> staging = std::make_unique<StagingTexture>();
    PictureMarkers markers;
};

// The default arguments choose a case that looks for markers; style 0 or an external picture turns
// the search off.
Scanned Scan(const RgbImage& picture, int style = 1, bool external = false) {
    Scanned result;
    PreparePictureTexture(picture, style, external, *result.staging, result.markers);
    return result;
}

struct Marker {
    int x, y;
    Rgb colour;
};

// The expected outline point of a marker at (x, y): one pixel towards the centre line.
OutlinePoint Expected(int x, int y) {
    // A marker at (10, 20) gives u = 11/256 and v = 20/256, hence x = -117/256 and y = 108/256. In
    // the result s is v, the row, and t is u, the column, because the texture is transposed.
    const float u = static_cast<float>(x < 128 ? x + 1 : x - 1) / 256.0f;
    const float v = static_cast<float>(y) / 256.0f;
    return OutlinePoint{u - 0.5f, 0.5f - v, v, u};
}

void ExpectPoint(const OutlinePoint& got, const OutlinePoint& want) {
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.s, want.s);
    EXPECT_EQ(got.t, want.t);
}

TEST(FillStagingTexture, TransposesAndFillsWhiteBeyondTheCanvas) {
    RgbImage picture = Plain(242, 256, kBackground);
    picture.SetPixel(3, 7, kNearRed);
    picture.SetPixel(241, 255, kWhite);
    // Style 0 keeps the marker scan out, so the texels show the plain copy.
    Scanned s = Scan(picture, 0);
    // Texel shares TexelOffset with its callers, so this check alone would accept another
    // consistent layout. The raw index below, (3 * 256 + 7) * 4 = 3100, pins the layout down.
    EXPECT_EQ(Texel(*s.staging, 3, 7), kNearRed);
    // Texture row t = 3 holds picture column 3; texel s = 7 within it is row 7.
    EXPECT_EQ((*s.staging)[(3 * 256 + 7) * 4], 250);
    EXPECT_EQ(Texel(*s.staging, 7, 3), kBackground);
    for (int x = 242; x < 256; ++x) {
        // Steps of 51 hit both ends of the column: 0, 51, 102, 153, 204, 255.
        for (int y = 0; y < 256; y += 51) {
            EXPECT_EQ(Texel(*s.staging, x, y), kWhite) << x << ", " << y;
        }
    }
    // Column 241 is the last one of the canvas, so the white fill must start just after it.
    EXPECT_EQ(Texel(*s.staging, 241, 0), kBackground);
    for (std::size_t i = 3; i < kStagingBytes; i += 4) {
        ASSERT_EQ((*s.staging)[i], 255) << "alpha of byte " << i;
    }
}

TEST(ScanMarkers, RecordsMarkersInScanOrder) {
    struct Case {
        const char* what;
        std::vector<Marker> markers;
        // Indices into `markers` of each colour's outline, in order.
        std::vector<int> red, green, blue;
        std::vector<int> all;
    };
    // The walk takes columns 0 to 127 from the top row down, then columns 128 to 255 from the
    // bottom row up, going left to right within a row. In the last case it meets (127, 40), (0,
    // 100), (255, 100) and (128, 40), which are indices 0, 2, 3, 1.
    const std::vector<Case> cases = {
        {"left half downwards, then right half upwards",
         {{10, 20, kRed}, {200, 20, kRed}, {200, 230, kRed}, {10, 230, kRed}},
         {0, 3, 2, 1}, {}, {}, {0, 3, 2, 1}},
        {"within a row, left to right in both halves",
         {{120, 50, kRed}, {5, 50, kRed}, {250, 60, kRed}, {130, 60, kRed}},
         {1, 0, 3, 2}, {}, {}, {1, 0, 3, 2}},
        {"colours keep their own lists, one shared order",
         {{60, 10, kGreen}, {20, 40, kRed}, {140, 100, kBlue}, {200, 90, kGreen}},
         {1}, {0, 3}, {2}, {0, 1, 2, 3}},
        {"near-marker colours are no markers",
         {{60, 10, Rgb{254, 0, 0}}, {61, 10, Rgb{0, 255, 1}}, {62, 10, Rgb{0, 0, 254}},
          {63, 10, kGreen}},
         {}, {3}, {}, {3}},
        {"the centre columns",
         {{127, 40, kBlue}, {128, 40, kBlue}, {0, 100, kBlue}, {255, 100, kBlue}},
         {}, {}, {0, 2, 3, 1}, {0, 2, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RgbImage picture = Plain();
        for (const Marker& m : c.markers) picture.SetPixel(m.x, m.y, m.colour);
        Scanned s = Scan(picture);
        // Same order as the outlines array: red, green, blue.
        const std::vector<int>* lists[] = {&c.red, &c.green, &c.blue};
        for (int colour = 0; colour < 3; ++colour) {
            SCOPED_TRACE("colour " + std::to_string(colour));
            const MarkerOutline& outline = s.markers.outlines[colour];
            // Fatal, because the loop below indexes the expected list by the outline's own count.
            ASSERT_EQ(outline.count, static_cast<int>(lists[colour]->size()));
            for (int i = 0; i < outline.count; ++i) {
                const Marker& m = c.markers[(*lists[colour])[i]];
                ExpectPoint(outline.points[i], Expected(m.x, m.y));
            }
        }
        ASSERT_EQ(s.markers.markerPoints.count, static_cast<int>(c.all.size()));
        for (int i = 0; i < s.markers.markerPoints.count; ++i) {
            const Marker& m = c.markers[c.all[i]];
            EXPECT_EQ(s.markers.markerPoints.points[i].x, Expected(m.x, m.y).x);
            EXPECT_EQ(s.markers.markerPoints.points[i].y, Expected(m.x, m.y).y);
        }
        for (const Marker& m : c.markers) {
            MarkerColour which;
            // Markers take the colour of pixel (0, 0), here the background. A near-marker such as
            // (254, 0, 0) must come through unchanged.
            const Rgb want = IsMarkerColour(m.colour, which) ? kBackground : m.colour;
            EXPECT_EQ(Texel(*s.staging, m.x, m.y), want) << m.x << ", " << m.y;
        }
    }
}

TEST(ScanMarkers, MovesPointsTowardsTheCentreLine) {
    // Column 127 lands on the centre line; column 128 one pixel left of it.
    RgbImage picture = Plain();
    // Row 64 gives s = 64/256 = 0.25 and y = 0.5 - 0.25 = 0.25.
    picture.SetPixel(127, 64, kRed);
    picture.SetPixel(128, 64, kGreen);
    picture.SetPixel(0, 255, kBlue);
    Scanned s = Scan(picture, 2);
    const OutlinePoint& left = s.markers.Outline(MarkerColour::Red).points[0];
    const OutlinePoint& right = s.markers.Outline(MarkerColour::Green).points[0];
    const OutlinePoint& corner = s.markers.Outline(MarkerColour::Blue).points[0];
    EXPECT_EQ(left.t, 128.0f / 256.0f);
    EXPECT_EQ(left.x, 0.0f);
    EXPECT_EQ(left.s, 0.25f);
    EXPECT_EQ(left.y, 0.25f);
    EXPECT_EQ(right.t, 127.0f / 256.0f);
    EXPECT_EQ(right.x, -1.0f / 256.0f);
    // Column 0 moves right to 1/256, while row 255 is not moved: s stays 255/256 and y is
    // -127/256.
    EXPECT_EQ(corner.t, 1.0f / 256.0f);
    EXPECT_EQ(corner.s, 255.0f / 256.0f);
    EXPECT_EQ(corner.y, 0.5f - 255.0f / 256.0f);
}

TEST(ScanMarkers, MarkerAtTheTopLeftLendsItsColour) {
    RgbImage picture = Plain();
    // The top-left pixel is a marker itself here: it is recorded like the others, and its green is
    // then what the later markers are painted with.
    picture.SetPixel(0, 0, kGreen);
    picture.SetPixel(50, 10, kRed);
    picture.SetPixel(200, 90, kBlue);
    Scanned s = Scan(picture);
    EXPECT_EQ(s.markers.Outline(MarkerColour::Green).count, 1);
    ExpectPoint(s.markers.Outline(MarkerColour::Green).points[0], Expected(0, 0));
    EXPECT_EQ(s.markers.Outline(MarkerColour::Red).count, 1);
    EXPECT_EQ(s.markers.Outline(MarkerColour::Blue).count, 1);
    EXPECT_EQ(s.markers.markerPoints.count, 3);
    // Each pixel is looked at once, so the green painted on later markers is not recorded again.
    EXPECT_EQ(Texel(*s.staging, 0, 0), kGreen);
    EXPECT_EQ(Texel(*s.staging, 50, 10), kGreen);
    EXPECT_EQ(Texel(*s.staging, 200, 90), kGreen);
}

TEST(ScanMarkers, KeepsThirtyAColourAndNinetyInAll) {
    RgbImage picture = Plain();
    // 35 red in the left half's rows 0..34, then 30 green and 30 blue.
    for (int i = 0; i < 35; ++i) picture.SetPixel(10, 1 + i, kRed);
    // Green fills rows 40 to 69 and blue rows 100 to 129, both at their limit of thirty but not
    // past it.
    for (int i = 0; i < 30; ++i) picture.SetPixel(20, 40 + i, kGreen);
    for (int i = 0; i < 30; ++i) picture.SetPixel(200, 100 + i, kBlue);
    Scanned s = Scan(picture);
    EXPECT_EQ(s.markers.Outline(MarkerColour::Red).count, 30);
    EXPECT_EQ(s.markers.Outline(MarkerColour::Green).count, 30);
    EXPECT_EQ(s.markers.Outline(MarkerColour::Blue).count, 30);
    // Three lists of thirty fill the shared list exactly. The five surplus reds must take no place
    // in it.
    EXPECT_EQ(s.markers.markerPoints.count, 90);
    // The first thirty red are kept; the later ones leave the others intact.
    ExpectPoint(s.markers.Outline(MarkerColour::Red).points[29], Expected(10, 30));
    ExpectPoint(s.markers.Outline(MarkerColour::Green).points[0], Expected(20, 40));
    // Entry 30 follows the thirty kept reds, so it has to be the first green. Had the surplus reds
    // been added, a red from row 31 would stand here.
    EXPECT_EQ(s.markers.markerPoints.points[30].y, Expected(20, 40).y);
    // Blue is met bottom-up in the right half.
    ExpectPoint(s.markers.Outline(MarkerColour::Blue).points[0], Expected(200, 129));
    // Unrecorded markers still vanish into the background.
    EXPECT_EQ(Texel(*s.staging, 10, 35), kBackground);
}

TEST(ScanMarkers, DefaultSquareWhenNothingIsMarked) {
    // Corners and edge midpoints, clockwise from the top left with y pointing up. The texture
    // coordinates follow from the position: s = 0.5 - y and t = x + 0.5, so (0.5, 0) has s = 0.5
    // and t = 1.
    const OutlinePoint square[] = {
        {-0.5f, 0.5f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f, 0.5f},  {0.5f, 0.5f, 0.0f, 1.0f},
        {0.5f, 0.0f, 0.5f, 1.0f},  {0.5f, -0.5f, 1.0f, 1.0f}, {0.0f, -0.5f, 1.0f, 0.5f},
        {-0.5f, -0.5f, 1.0f, 0.0f}, {-0.5f, 0.0f, 0.5f, 0.0f},
    };
    // Holds one real marker, so a scan of it would give a single blue point instead of the square.
    RgbImage marked = Plain();
    marked.SetPixel(30, 30, kBlue);
    struct Case {
        const char* what;
        RgbImage picture;
        int style;
        bool external;
    };
    const std::vector<Case> cases = {
        {"no markers, style 2", Plain(256, 256, kNearRed), 2, false},
        {"no markers, style 1", Plain(), 1, false},
        {"external pictures are not scanned", marked, 2, true},
        {"242 wide without markers", Plain(242, 256), 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scanned s = Scan(c.picture, c.style, c.external);
        // The default square is stored as the red outline and in the shared list; green and blue
        // stay empty.
        const MarkerOutline& red = s.markers.Outline(MarkerColour::Red);
        ASSERT_EQ(red.count, 8);
        ASSERT_EQ(s.markers.markerPoints.count, 8);
        for (int i = 0; i < 8; ++i) {
            ExpectPoint(red.points[i], square[i]);
            EXPECT_EQ(s.markers.markerPoints.points[i].x, square[i].x);
            EXPECT_EQ(s.markers.markerPoints.points[i].y, square[i].y);
        }
        EXPECT_EQ(s.markers.Outline(MarkerColour::Green).count, 0);
        EXPECT_EQ(s.markers.Outline(MarkerColour::Blue).count, 0);
    }
    // The external picture keeps its marker-coloured pixel.
    Scanned external = Scan(marked, 2, true);
    EXPECT_EQ(Texel(*external.staging, 30, 30), kBlue);
}

TEST(PreparePictureTexture, StyleZeroScansNothingAndClearsOldMarkers) {
    RgbImage picture = Plain();
    picture.SetPixel(30, 30, kBlue);
    Scanned s = Scan(picture, 1);
    ASSERT_EQ(s.markers.markerPoints.count, 1);
    // Reuses the filled markers and staging on purpose. The old point must go, no default square
    // may replace it, and the texel must turn blue again because the staging is refilled from the
    // picture, which the scan did not alter.
    PreparePictureTexture(picture, 0, false, *s.staging, s.markers);
    for (const MarkerOutline& outline : s.markers.outlines) EXPECT_EQ(outline.count, 0);
    EXPECT_EQ(s.markers.markerPoints.count, 0);
    EXPECT_EQ(Texel(*s.staging, 30, 30), kBlue);
}

}  // namespace
}  // namespace pictures
