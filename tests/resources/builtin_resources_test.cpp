/*
 * The embedded pictures and sounds are checked as data: the names are listed, looked up in the
 * resource table, and the bytes decoded and measured. Pictures go through the BMP reader and then
 * through PreparePictureTexture, whose outlines must match the marker pixels counted in the
 * decoded image and be drawable as one polygon. Sounds are parsed and converted to samples from -1
 * to 1 before length, peak and loudness are judged. Some name checks are static assertions, so a
 * missing cue stops the build before a test can run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "director/cue_names.h"
#include "pictures/bmp_reader.h"
#include "pictures/marker_scan.h"
#include "resources/embedded_names.h"
#include "resources/resource_table.h"
#include "resources/wave_file.h"

namespace resources {
namespace {

using pictures::Rgb;

static_assert(IsEmbedded("BEEP1") && IsEmbedded("3_CARD15") && !IsEmbedded("beep1"),
              "the names are known at compile time");

// Being constexpr, the loop runs in the compiler when the assertion below uses it. One cue name
// without a resource makes it false.
constexpr bool EveryCueEmbedded() {
    for (const char* name : director::kCueNames)
        if (!IsEmbedded(name)) return false;
    return true;
}
static_assert(EveryCueEmbedded(), "every cue the scene plays is a built-in sound");

std::string Numbered(const char* prefix, int i, bool twoDigits) {
    std::string n = std::to_string(i);
    // With twoDigits, 7 becomes "07" and 10 stays as it is.
    if (twoDigits && i < 10) n = "0" + n;
    return prefix + n;
}

std::vector<std::string> GeneralPictures() {
    // TITLE and 35 numbered pictures make 36 names.
    std::vector<std::string> names = {"TITLE"};
    for (int i = 1; i <= 35; ++i) names.push_back(Numbered("PIC", i, true));
    return names;
}

std::vector<std::string> MarkedPictures() {
    std::vector<std::string> names;
    // The faces have plain numbers and the cards two-digit ones, 22 names together.
    for (int i = 1; i <= 7; ++i) names.push_back(Numbered("H_FACE", i, false));
    for (int i = 1; i <= 15; ++i) names.push_back(Numbered("3_CARD", i, true));
    return names;
}

struct Cue {
    const char* name;
    int rate;
    int bits;
    // The allowed length in seconds, both ends included.
    double minSeconds, maxSeconds;
};

// Lengths: "CLUNK" about one second, "SHOOT" about ten, "CUT" five; the robot's
// and the gunners' short, the rest a few seconds.
const Cue kCues[] = {
    {"BEEP1", 22050, 8, 0.2, 2.0},    {"BEEP2", 22050, 8, 0.2, 2.0},    {"BEEP3", 22050, 8, 0.2, 2.0},
    {"BEEP4", 22050, 8, 0.2, 2.0},    {"CLUNK", 22050, 8, 0.8, 1.3},    {"CHATTER1", 22050, 8, 0.5, 3.0},
    {"CHATTER2", 22050, 8, 0.5, 3.0}, {"CHATTER3", 22050, 8, 0.5, 3.0}, {"SHOOT", 22050, 8, 9.0, 11.0},
    {"RIVAL", 11025, 16, 2.0, 8.0},   {"SABREON", 22050, 8, 0.8, 4.0},  {"CUT", 11025, 8, 4.5, 5.5},
    {"SABREOFF", 22050, 8, 0.8, 4.0},
};

pictures::RgbImage Decode(const Resource& r) {
    pictures::RgbImage image;
    std::string error;
    // A failed decode is reported but doesn't stop the test, and the caller gets the image as the
    // decoder left it.
    EXPECT_TRUE(pictures::DecodeBmp(r.data, r.size, image, error)) << r.name << ": " << error;
    return image;
}

const Resource& Get(const std::string& name) {
    const Resource* r = FindResource(name);
    if (r == nullptr) {
        ADD_FAILURE() << name << " is not embedded";
        // A reference can't say "not found", so a missing name ends the whole test program after
        // it has been reported.
        std::abort();
    }
    return *r;
}

int CountColour(const pictures::RgbImage& image, Rgb colour) {
    int n = 0;
    for (int y = 0; y < image.height; ++y) {
        // The comparison adds 1 for each exact match, so a shade one step away is not counted.
        for (int x = 0; x < image.width; ++x) n += image.Pixel(x, y) == colour;
    }
    return n;
}

struct P {
    double x, y;
};

// Twice the signed area of the triangle o, a, b. The sign tells on which side of the line from o
// to a the point b lies, and 0 means all three are in line. For (0,0), (1,0), (0,1) it is 1.
double Cross(P o, P a, P b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// This only tests the box around a and b, so it is right only for a point already known to be on
// their line. SegmentsMeet calls it after a zero cross product.
bool OnSegment(P a, P b, P p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool SegmentsMeet(P a, P b, P c, P d) {
    const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    // Two segments cross properly when the ends of each lie strictly on opposite sides of the
    // other. The return below covers touching ends and overlaps, where a cross product is zero.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return (d1 == 0 && OnSegment(c, d, a)) || (d2 == 0 && OnSegment(c, d, b)) ||
           (d3 == 0 && OnSegment(a, b, c)) || (d4 == 0 && OnSegment(a, b, d));
}

// Empty when the outline, in its stored order, is a simple polygon that a fan
// from its first corner fills exactly (how one GL polygon is drawn).
std::string PolygonProblem(const pictures::MarkerOutline& outline) {
    const int n = outline.count;
    if (n < 3) return "fewer than three corners";
    std::vector<P> p;
    for (int i = 0; i < n; ++i) p.push_back({outline.points[i].x, outline.points[i].y});
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            // Neighbouring edges share a corner and would always meet, and so would the last edge
            // and the first. With four corners this leaves the pairs 0 and 2, and 1 and 3.
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;
            if (SegmentsMeet(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) {
                return "edges " + std::to_string(i) + " and " + std::to_string(j) + " meet";
            }
        }
    }
    int positive = 0, negative = 0;
    for (int i = 1; i + 1 < n; ++i) {
        // The fan's triangles are (0, 1, 2), (0, 2, 3) and so on. If some turn one way and some
        // the other, they overlap or leave the outline. Triangles of no area count for neither
        // side.
        const double c = Cross(p[0], p[i], p[i + 1]);
        positive += c > 0;
        negative += c < 0;
    }
    if (positive > 0 && negative > 0) return "the fan from the first corner folds over";
    return "";
}

TEST(BuiltinResources, EveryNameIsEmbeddedOnceAndExactly) {
    std::vector<std::string> names = GeneralPictures();
    for (const std::string& n : MarkedPictures()) names.push_back(n);
    for (const char* n : {"RIVALFACE", "SCROLLY", "LOGOTYPE"}) names.push_back(n);
    for (const Cue& cue : kCues) names.push_back(cue.name);
    // 36 general pictures, 22 marked ones, 3 further bitmaps and 13 cues.
    ASSERT_EQ(names.size(), 74u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Resource* r = FindResource(name);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->name, name);
        EXPECT_GT(r->size, 44u);
        EXPECT_TRUE(IsEmbedded(name));
    }
    // The listed names were all found above, so an equal count means that the table holds nothing
    // besides them.
    EXPECT_EQ(ResourceCount(), names.size());
    // Strictly rising names show both that the table is sorted and that no name is in it twice.
    for (std::size_t i = 1; i < ResourceCount(); ++i) EXPECT_LT(ResourceAt(i - 1).name, ResourceAt(i).name);
    // Near misses: wrong case, a missing zero, numbers just past the end, and names that are
    // shorter or longer than a real one.
    for (const char* missing : {"title", "PIC1", "PIC36", "H_FACE8", "3_CARD16", "", "BEEP", "BEEP10"}) {
        EXPECT_EQ(FindResource(missing), nullptr) << missing;
    }
}

TEST(BuiltinResources, PicturesAreRunLengthBitmapsWithFullPalettes) {
    std::vector<std::string> names = GeneralPictures();
    for (const std::string& n : MarkedPictures()) names.push_back(n);
    names.push_back("RIVALFACE");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Resource& r = Get(name);
        pictures::BmpHeader h;
        std::string error;
        ASSERT_TRUE(pictures::ReadBmpHeader(r.data, r.size, h, error)) << error;
        EXPECT_EQ(h.fileSize, r.size);
        EXPECT_EQ(h.infoSize, 40u);
        EXPECT_EQ(h.width, name == "3_CARD15" ? 242 : 256);
        EXPECT_EQ(h.height, 256);
        EXPECT_EQ(h.planes, 1);
        EXPECT_EQ(h.bitsPerPixel, 8);
        EXPECT_EQ(h.compression, pictures::kBiRle8);
        // The two headers are followed by 256 palette entries of four bytes each, so the pixels
        // start at byte 1078.
        EXPECT_EQ(h.pixelOffset, 14u + 40u + 1024u);
        // The pixel data must run to the very end of the resource, with nothing after it.
        EXPECT_EQ(h.imageSize, r.size - h.pixelOffset);
        EXPECT_EQ(h.coloursUsed, 256u);
        EXPECT_EQ(h.coloursImportant, 256u);
        EXPECT_EQ(h.palette.size(), 256u);
        const pictures::RgbImage image = Decode(r);
        EXPECT_EQ(image.width, h.width);
        std::set<unsigned> colours;
        for (std::size_t i = 0; i < image.pixels.size(); i += 3) {
            // The three bytes are packed into one number, so the set counts distinct colours.
            colours.insert(image.pixels[i] << 16 | image.pixels[i + 1] << 8 | image.pixels[i + 2]);
        }
        // A picture worth projecting has shading, not a handful of flat colours.
        EXPECT_GE(colours.size(), 40u);
    }
}

TEST(BuiltinResources, GeneralPicturesCarryNoMarkerColour) {
    for (const std::string& name : GeneralPictures()) {
        SCOPED_TRACE(name);
        const pictures::RgbImage image = Decode(Get(name));
        for (Rgb marker : {Rgb{255, 0, 0}, Rgb{0, 255, 0}, Rgb{0, 0, 255}}) {
            EXPECT_EQ(CountColour(image, marker), 0);
        }
        // With style 2 such a picture falls back to the whole square.
        auto staging = std::make_unique<pictures::StagingTexture>();
        pictures::PictureMarkers markers;
        pictures::PreparePictureTexture(image, 2, false, *staging, markers);
        // The fallback square is stored as eight points, so this count tells it from an outline of
        // marker pixels, of which there are none here.
        EXPECT_EQ(markers.Outline(pictures::MarkerColour::Red).count, 8);
    }
}

TEST(BuiltinResources, MarkedPicturesOutlineSimpleShapesInScanOrder) {
    std::vector<std::string> names = MarkedPictures();
    names.push_back("RIVALFACE");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // RIVALFACE differs from the other marked pictures in two ways: its corner is black and it
        // has no green outline.
        const bool rival = name == "RIVALFACE";
        const pictures::RgbImage image = Decode(Get(name));
        EXPECT_EQ(image.Pixel(0, 0), rival ? (Rgb{0, 0, 0}) : (Rgb{8, 8, 115}));
        const int red = CountColour(image, Rgb{255, 0, 0});
        const int green = CountColour(image, Rgb{0, 255, 0});
        const int blue = CountColour(image, Rgb{0, 0, 255});
        for (int count : {red, green, blue}) EXPECT_LE(count, 30);
        EXPECT_LE(red + green + blue, 90);
        // Three is the least that PolygonProblem accepts as a shape.
        EXPECT_GE(red, 3);
        EXPECT_GE(blue, 3);
        if (rival) {
            EXPECT_EQ(green, 0);
        } else {
            EXPECT_GE(green, 3);
        }

        auto staging = std::make_unique<pictures::StagingTexture>();
        pictures::PictureMarkers markers;
        // The faces are prepared with style 1, the cards and RIVALFACE with style 2.
        pictures::PreparePictureTexture(image, name[0] == 'H' ? 1 : 2, false, *staging, markers);
        // Each marker pixel becomes one corner, so the outline is as long as the count made
        // directly from the picture.
        EXPECT_EQ(markers.Outline(pictures::MarkerColour::Red).count, red);
        EXPECT_EQ(markers.Outline(pictures::MarkerColour::Green).count, green);
        EXPECT_EQ(markers.Outline(pictures::MarkerColour::Blue).count, blue);
        EXPECT_EQ(markers.markerPoints.count, red + green + blue);
        for (int c = 0; c < 3; ++c) {
            // The green outline of RIVALFACE is empty, and PolygonProblem would report it as
            // having too few corners.
            if (markers.outlines[c].count == 0) continue;
            EXPECT_EQ(PolygonProblem(markers.outlines[c]), "") << "outline " << c;
        }
        // No marker survives in the texture, and nothing else changed colour.
        for (int x = 0; x < 256; ++x) {
            for (int y = 0; y < 256; ++y) {
                const unsigned char* t = staging->data() + pictures::TexelOffset(x, y);
                const Rgb texel{t[0], t[1], t[2]};
                pictures::MarkerColour which;
                ASSERT_FALSE(pictures::IsMarkerColour(texel, which)) << x << ", " << y;
                // Where the picture had a marker, the texel may be any colour but a marker's.
                // Everywhere else it must equal the picture exactly.
                if (!pictures::IsMarkerColour(image.Pixel(x, y), which)) {
                    ASSERT_EQ(texel, image.Pixel(x, y)) << x << ", " << y;
                }
            }
        }
    }
}

TEST(BuiltinResources, NarrowCardLeavesWhiteTextureRows) {
    const pictures::RgbImage image = Decode(Get("3_CARD15"));
    auto staging = std::make_unique<pictures::StagingTexture>();
    pictures::PictureMarkers markers;
    pictures::PreparePictureTexture(image, 2, false, *staging, markers);
    // The card is 242 pixels wide, so x from 242 to 255 has no picture behind it and must be
    // filled with white.
    for (int x = 242; x < 256; ++x) {
        for (int y = 0; y < 256; ++y) {
            const unsigned char* t = staging->data() + pictures::TexelOffset(x, y);
            ASSERT_EQ((Rgb{t[0], t[1], t[2]}), (Rgb{255, 255, 255})) << x << ", " << y;
        }
    }
}

TEST(BuiltinResources, PreviewBitmapsAreYellowOnBlack) {
    struct Case {
        const char* name;
        int height;
    };
    for (const Case& c : {Case{"SCROLLY", 512}, Case{"LOGOTYPE", 128}}) {
        SCOPED_TRACE(c.name);
        const Resource& r = Get(c.name);
        pictures::BmpHeader h;
        std::string error;
        ASSERT_TRUE(pictures::ReadBmpHeader(r.data, r.size, h, error)) << error;
        EXPECT_EQ(h.bitsPerPixel, 4);
        // Four bits for each pixel can name at most 16 colours.
        EXPECT_LE(h.palette.size(), 16u);
        const pictures::RgbImage image = Decode(r);
        ASSERT_EQ(image.width, 256);
        ASSERT_EQ(image.height, c.height);
        int yellow = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const Rgb p = image.Pixel(x, y);
                // Black is passed over first, as it would fail the strict test for yellow below.
                if (p == Rgb{0, 0, 0}) continue;
                // Darker shades count as yellow too: (100, 80, 39) passes because 80 is more than
                // 78.
                ASSERT_TRUE(p.r >= p.g && p.g > 2 * p.b) << "not yellow at " << x << ", " << y;
                ++yellow;
                // Only pixels that aren't black get this far, so reaching it in the first or last
                // row is a failure.
                ASSERT_NE(y, 0) << "top row not black";
                ASSERT_NE(y, image.height - 1) << "bottom row not black";
            }
        }
        // At least a fiftieth of the picture has to be lit: more than 2621 pixels for SCROLLY and
        // more than 655 for LOGOTYPE.
        EXPECT_GT(yellow, image.width * image.height / 50);
    }
}

TEST(BuiltinResources, CuesArePlainPcmOfEvenLoudness) {
    for (const Cue& cue : kCues) {
        SCOPED_TRACE(cue.name);
        const Resource& r = Get(cue.name);
        WaveData wave;
        std::string error;
        ASSERT_TRUE(ParseWave(r.data, r.size, wave, error)) << error;
        EXPECT_EQ(wave.channels, 1);
        EXPECT_EQ(wave.sampleRate, cue.rate);
        EXPECT_EQ(wave.bitsPerSample, cue.bits);
        // Bytes divided by bytes per sample gives frames only for a single channel, which is
        // checked above.
        const std::size_t frames = wave.sampleBytes / static_cast<std::size_t>(cue.bits / 8);
        const double seconds = static_cast<double>(frames) / cue.rate;
        EXPECT_GE(seconds, cue.minSeconds);
        EXPECT_LE(seconds, cue.maxSeconds);
        // The code below takes the first and last sample and divides by the window, so an empty
        // sound has to stop here.
        ASSERT_GT(frames, 100u);

        std::vector<double> s(frames);
        for (std::size_t i = 0; i < frames; ++i) {
            // Eight-bit samples are unsigned around 128, so 0 becomes -1 and 128 becomes 0.
            // Sixteen-bit ones are signed with the low byte first, and the cast restores the sign:
            // bytes FF FF give -1 and not 65535.
            s[i] = cue.bits == 8 ? (wave.samples[i] - 128) / 128.0
                                 : static_cast<std::int16_t>(wave.samples[2 * i] | wave.samples[2 * i + 1] << 8) / 32768.0;
        }
        double peak = 0;
        for (double v : s) peak = std::max(peak, std::abs(v));
        // Loudness: the RMS of the loudest quarter second, so that a short
        // bang and a long fading crackle compare at their height.
        const std::size_t window = std::min<std::size_t>(frames, static_cast<std::size_t>(cue.rate / 4));
        double energy = 0, loudest = 0;
        for (std::size_t i = 0; i < frames; ++i) {
            energy += s[i] * s[i];
            // The sum slides along with the window: each new square is added and the one that
            // falls out is taken off, so one pass is enough.
            if (i >= window) energy -= s[i - window] * s[i - window];
            // The first full window ends at i = window - 1. Earlier sums cover fewer samples and
            // are not compared.
            if (i + 1 >= window) loudest = std::max(loudest, energy);
        }
        const double loudness = std::sqrt(std::max(loudest, 0.0) / static_cast<double>(window));
        // An 8-bit sample of 255 is 127/128, about 0.992, and fails, while 254 gives about 0.984
        // and passes.
        EXPECT_LT(peak, 0.99) << "clipped";
        EXPECT_GT(peak, 0.3) << "too quiet";
        EXPECT_GT(loudness, 0.18);
        EXPECT_LT(loudness, 0.4);
        // Starts and ends at silence: no click.
        EXPECT_LT(std::abs(s.front()), 0.02);
        // For 8-bit sound this allows two steps from the middle, 2/128 or about 0.016, but not
        // three.
        EXPECT_LT(std::abs(s.back()), 0.02);
    }
}

}  // namespace
}  // namespace resources
