/*
 * Exercises PictureLibrary, which holds a canvas, a staging texture and marker outlines.
 * PrepareTexture loads a built-in bitmap onto the canvas where the selector has one, then fills
 * the staging and markers from the canvas. LoadExternal draws a JPEG on the existing canvas, so
 * the picture loaded before decides the size, and a later PrepareTexture is needed to bring it
 * into the staging. BeginExternal and FinishExternal split that load so that decoding runs on
 * another thread. Many tests therefore copy the state first and compare it after a call that must
 * leave it alone.
 */
#include "pictures/picture_library.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "jpeg_fixture.h"
#include "pictures/picture_table.h"
#include "resources/resource_table.h"
#include "scratch_files.h"

namespace pictures {
namespace {

constexpr int kFresh = -2;  // no picture loaded before: the canvas is still empty
constexpr int kTitle = 0;
constexpr int kFirstCard = 43;
constexpr int kNarrowCard = 57;  // "3_CARD15", 242 wide

const Rgb kWhite{255, 255, 255};
const Rgb kBlack{0, 0, 0};

Rgb Texel(const StagingTexture& staging, int x, int y) {
    const unsigned char* t = staging.data() + TexelOffset(x, y);
    return Rgb{t[0], t[1], t[2]};
}

// JPEG is lossy, so each channel may be off by up to 6; exact comparison is kept for the black and
// white around the picture.
bool Near(Rgb got, Rgb want) {
    return std::abs(got.r - want.r) <= 6 && std::abs(got.g - want.g) <= 6 && std::abs(got.b - want.b) <= 6;
}

std::string Show(Rgb c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Decodes the resource directly, as a reference that does not pass through the library. A missing
// resource or a failed decode is recorded as a test failure without stopping the test, and the
// caller gets whatever image there is, possibly an empty one.
RgbImage BuiltIn(const char* name) {
    const resources::Resource* resource = resources::FindResource(name);
    RgbImage image;
    std::string error;
    if (!resource || !DecodeBmp(resource->data, resource->size, image, error)) {
        ADD_FAILURE() << name << ": " << error;
    }
    return image;
}

void Prepare(PictureLibrary& library, int selector, int style) {
    // Returns before touching the library, so the case starts with no canvas at all.
    if (selector == kFresh) return;
    std::string error;
    // A fatal assertion in a helper leaves only the helper; the calling test carries on after it.
    ASSERT_EQ(library.PrepareTexture(selector, style, error), TexturePreparation::kReady) << error;
}

// Compares exactly, and only the entries below each count. Entries past the count are ignored, so
// leftovers there do not make two results differ. It returns a bool so that a test can also demand
// a difference.
bool SameMarkers(const PictureMarkers& a, const PictureMarkers& b) {
    for (int c = 0; c < 3; ++c) {
        if (a.outlines[c].count != b.outlines[c].count) return false;
        for (int i = 0; i < a.outlines[c].count; ++i) {
            const OutlinePoint& p = a.outlines[c].points[i];
            const OutlinePoint& q = b.outlines[c].points[i];
            if (p.x != q.x || p.y != q.y || p.s != q.s || p.t != q.t) return false;
        }
    }
    if (a.markerPoints.count != b.markerPoints.count) return false;
    for (int i = 0; i < a.markerPoints.count; ++i) {
        if (a.markerPoints.points[i].x != b.markerPoints.points[i].x ||
            a.markerPoints.points[i].y != b.markerPoints.points[i].y) {
            return false;
        }
    }
    return true;
}

// Tells the square by its counts, 8 red, none of the other two and 8 shared, plus its first point,
// rather than by all eight points.
void ExpectDefaultSquare(const PictureMarkers& markers) {
    EXPECT_EQ(markers.Outline(MarkerColour::Red).count, 8);
    EXPECT_EQ(markers.Outline(MarkerColour::Green).count, 0);
    EXPECT_EQ(markers.Outline(MarkerColour::Blue).count, 0);
    EXPECT_EQ(markers.markerPoints.count, 8);
    EXPECT_EQ(markers.Outline(MarkerColour::Red).points[0].x, -0.5f);
    EXPECT_EQ(markers.Outline(MarkerColour::Red).points[0].y, 0.5f);
}

TEST(PictureLibrary, AnExternalPictureIsDrawnOnBlackAtItsNaturalSize) {
    struct Case {
        const char* what;
        int before;          // the picture selector loaded before the file
        int width, height;   // the JPEG's size
        int canvasWidth;     // columns the canvas has: beyond them pixels read white
    };
    const Case cases[] = {
        {"100 x 80 on the title", kTitle, 100, 80, 256},
        {"400 x 300 on the title: the top-left 256 x 256", kTitle, 400, 300, 256},
        {"100 x 80 before any picture: the image control's 256 x 256", kFresh, 100, 80, 256},
        {"100 x 80 on the narrow card: black to column 241, white after", kNarrowCard, 100, 80, 242},
        {"400 x 300 on the narrow card: cut to 242 columns", kNarrowCard, 400, 300, 242},
        {"300 x 10 on a card", kFirstCard, 300, 10, 256},
    };
    ScratchFiles files;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JpegFixture fixture;
        fixture.width = c.width;
        fixture.height = c.height;
        fixture.colour = BlockColour;
        fixture.Write(files / "picture.jpg");

        PictureLibrary library;
        // Sets the canvas size the JPEG has to live with: 242 columns after the narrow card, 256
        // after the title. Without an earlier picture LoadExternal makes the canvas itself.
        Prepare(library, c.before, 2);
        const ExternalLoadResult loaded = library.LoadExternal(files / "picture.jpg");
        ASSERT_EQ(loaded.outcome, ExternalLoad::kLoaded) << loaded.message;
        EXPECT_EQ(library.Canvas().width, c.canvasWidth);
        EXPECT_EQ(library.Canvas().height, 256);
        // LoadExternal changes the canvas, not the texture. This step copies the canvas into the
        // staging; style 0 leaves out the marker search.
        Prepare(library, kExternalPicture, 0);

        int wrong = 0;
        for (int x = 0; x < 256; ++x) {
            for (int y = 0; y < 256; ++y) {
                const Rgb got = Texel(library.Staging(), x, y);
                bool ok;
                // The canvas edge is tested before the picture's size. On the narrow card the
                // 400-wide JPEG also covers column 242, but that column is off the canvas and must
                // be white. In the 300 x 10 case row 9 is still picture and row 10 is black.
                if (x >= c.canvasWidth) {
                    ok = got == kWhite;
                } else if (x < c.width && y < c.height) {
                    ok = Near(got, BlockColour(x, y));
                } else {
                    ok = got == kBlack;
                }
                // Up to 65536 texels could be wrong, so the first five are printed and the rest
                // are just counted.
                if (!ok && ++wrong <= 5) ADD_FAILURE() << "texel of (" << x << ", " << y << ") is " << Show(got);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(PictureLibrary, AFailedFileLeavesTheCanvasAsItWas) {
    ScratchFiles files;
    // The first eight bytes of a PNG file under a .jpg name: the content decides, not the
    // extension. 0x89 and 'P', which is 0x50, come back in the expected message.
    WriteBytes(files / "png.jpg", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
    WriteBytes(files / "empty.jpg", {});
    JpegFixture good;
    good.width = 50;
    good.height = 50;
    good.colour = BlockColour;
    good.Write(files / "good.jpg");
    // A good progressive picture whose coefficients would not fit the bound.
    JpegFixture big;
    // Progressive, so the picture comes in several scans. Patching the frame size changes what the
    // header claims without adding any data.
    big.progressive = true;
    std::vector<unsigned char> bigBytes = big.Bytes();
    PatchFrameSize(bigBytes, 9000, 9000);
    WriteBytes(files / "big.jpg", bigBytes);
    struct Case {
        const char* what;
        std::string path;
        ExternalLoad outcome;
        std::string message;
    };
    // A file that opens but cannot be used is kSkipped; one that cannot be opened is kFailed.
    const Case cases[] = {
        // Every message names the file first.
        {"not a JPEG", files / "png.jpg", ExternalLoad::kSkipped,
         files / "png.jpg" + ": Not a JPEG file: starts with 0x89 0x50"},
        {"empty", files / "empty.jpg", ExternalLoad::kSkipped, files / "empty.jpg" + ": Empty input file"},
        {"gone", files / "gone.jpg", ExternalLoad::kFailed, files / "gone.jpg" + ": Cannot open: No such file or directory"},
        {"too big", files / "big.jpg", ExternalLoad::kSkipped,
         files / "big.jpg" + ": Picture too large to decode: 9000 x 9000 pixels in several scans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PictureLibrary library;
        Prepare(library, kNarrowCard, 2);
        // Puts a picture on the 242-wide canvas first. A failed load that blanked the canvas, or
        // reset it to 256 columns, would then show in the comparison.
        ASSERT_EQ(library.LoadExternal(files / "good.jpg").outcome, ExternalLoad::kLoaded);
        // A copy, not a reference, since the canvas it is compared with could change under the
        // next call.
        const RgbImage before = library.Canvas();

        const ExternalLoadResult result = library.LoadExternal(c.path);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(library.Canvas().width, before.width);
        EXPECT_EQ(library.Canvas().height, before.height);
        EXPECT_TRUE(library.Canvas().pixels == before.pixels);
    }
}

// Decoding on another thread between the choice and the load gives what a
// load at once gives, outcome, message and canvas. The choice reads nothing
// (it runs on the frame thread): every fault, of the file or of its data,
// comes out when the decode is finished.
TEST(PictureLibrary, ADecodeBegunAndFinishedLaterGivesTheSameAsALoadAtOnce) {
    ScratchFiles files;
    JpegFixture good;
    good.width = 400;
    good.height = 300;
    good.colour = BlockColour;
    good.Write(files / "good.jpg");
    // The fixture is reused: good.jpg is already written, so these changes affect the next file
    // and the oversized bytes taken from it below.
    good.progressive = true;
    good.width = 120;
    good.Write(files / "progressive.jpg");
    WriteBytes(files / "png.jpg", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
    std::vector<unsigned char> big = good.Bytes();
    PatchFrameSize(big, 9000, 9000);
    WriteBytes(files / "big.jpg", big);
    WriteBytes(files / "scans.jpg", EmptyScansJpeg(64, 100));
    struct Case {
        const char* what;
        std::string path;
        ExternalLoad outcome;
    };
    const Case cases[] = {
        {"a picture", files / "good.jpg", ExternalLoad::kLoaded},
        {"a progressive picture", files / "progressive.jpg", ExternalLoad::kLoaded},
        {"not a JPEG", files / "png.jpg", ExternalLoad::kSkipped},
        {"too big", files / "big.jpg", ExternalLoad::kSkipped},
        {"gone", files / "gone.jpg", ExternalLoad::kFailed},
        {"broken in its data", files / "scans.jpg", ExternalLoad::kSkipped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PictureLibrary atOnce;
        Prepare(atOnce, kNarrowCard, 2);
        // The load at once serves as the reference, for failures as well: there both canvases must
        // still show the narrow card.
        const ExternalLoadResult expected = atOnce.LoadExternal(c.path);
        EXPECT_EQ(expected.outcome, c.outcome) << expected.message;

        // A separate library brought to the same state, so the two ways of loading cannot
        // influence each other.
        PictureLibrary later;
        Prepare(later, kNarrowCard, 2);
        // kLoaded here means that the decode was begun, even for the missing file. The real
        // outcome comes from FinishExternal.
        EXPECT_EQ(later.BeginExternal(c.path).outcome, ExternalLoad::kLoaded);
        // Waits for the decoding thread, so the result cannot be kPending.
        const ExternalLoadResult got = later.FinishExternal(DecodeWait::kUntilDone);
        EXPECT_EQ(got.outcome, expected.outcome);
        EXPECT_EQ(got.message, expected.message);
        EXPECT_EQ(later.Canvas().width, atOnce.Canvas().width);
        EXPECT_TRUE(later.Canvas().pixels == atOnce.Canvas().pixels);
        // Nothing is left to finish.
        EXPECT_EQ(later.FinishExternal(DecodeWait::kNever).outcome, ExternalLoad::kLoaded);
    }
}

// A decode given up (the scene moved on) leaves the canvas as it was.
TEST(PictureLibrary, AnAbandonedDecodeLeavesTheCanvas) {
    ScratchFiles files;
    // A large progressive picture, to make it likely that the decode is still running when it is
    // given up.
    JpegFixture photo;
    photo.width = 3000;
    photo.height = 2000;
    photo.progressive = true;
    photo.colour = BlockColour;
    photo.Write(files / "photo.jpg");
    PictureLibrary library;
    Prepare(library, kTitle, 0);
    const RgbImage before = library.Canvas();
    ASSERT_EQ(library.BeginExternal(files / "photo.jpg").outcome, ExternalLoad::kLoaded);
    library.AbandonExternal();
    // After the abandonment nothing is pending, which is reported as kLoaded, not kPending. So
    // kLoaded alone does not prove that a new picture arrived; the canvas comparison does.
    EXPECT_EQ(library.FinishExternal(DecodeWait::kNever).outcome, ExternalLoad::kLoaded);
    EXPECT_TRUE(library.Canvas().pixels == before.pixels);
    // And one still running when the library goes is stopped with it.
    ASSERT_EQ(library.BeginExternal(files / "photo.jpg").outcome, ExternalLoad::kLoaded);
}

// The frame thread never waits for a decode: one still at work is asked
// about again in later frames, and one given up, or still at work when the
// library goes, is left to stop by itself; every call returns at once. The file is 64
// empty scans of a large frame, about half a second of work for the decoder.
TEST(PictureLibrary, NothingWaitsForADecodePastItsTime) {
    using Clock = std::chrono::steady_clock;
    ScratchFiles files;
    const std::string slow = files / "slow.jpg";
    WriteBytes(slow, EmptyScansJpeg(8192, kMaxScans));
    const auto millisecondsSince = [](Clock::time_point start) {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    // Far under the decode's half second (more with the checkers compiled
    // in), far over any delay of a busy machine in waking a thread.
    constexpr double kAtOnce = 200;

    {
        // A window's load step asks and goes on while the decode is at
        // work; once it has ended the picture comes as a load at once gives it.
        PictureLibrary atOnce;
        Prepare(atOnce, kTitle, 0);
        // The reference result, for which waiting is fine. It runs before the second library
        // begins its decode, so the two do not compete for the processor.
        const ExternalLoadResult expected = atOnce.LoadExternal(slow);
        PictureLibrary library;
        Prepare(library, kTitle, 0);
        const RgbImage before = library.Canvas();
        library.BeginExternal(slow);
        const Clock::time_point asked = Clock::now();
        // Asked straight after the start, the decode must still be running. With kNever the call
        // says so instead of waiting.
        EXPECT_EQ(library.FinishExternal(DecodeWait::kNever).outcome, ExternalLoad::kPending);
        EXPECT_LT(millisecondsSince(asked), kAtOnce);
        // A pending decode must not have drawn anything on the canvas yet.
        EXPECT_TRUE(library.Canvas().pixels == before.pixels);
        ExternalLoadResult result{ExternalLoad::kPending, {}};
        // Sleeps at least 10 ms before each of up to 1000 polls, so a decode that never ends fails
        // the test after some ten seconds of sleeping instead of hanging it. The result is then
        // still kPending and differs from the expected outcome.
        for (int poll = 0; poll < 1000 && result.outcome == ExternalLoad::kPending; ++poll) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const Clock::time_point start = Clock::now();
            result = library.FinishExternal(DecodeWait::kNever);
            // The limit holds for the poll that picks up the finished picture too, not just for
            // those that find it pending.
            ASSERT_LT(millisecondsSince(start), kAtOnce) << "poll " << poll;
        }
        EXPECT_EQ(result.outcome, expected.outcome) << result.message;
        EXPECT_TRUE(library.Canvas().pixels == atOnce.Canvas().pixels);
    }
    {
        PictureLibrary library;
        library.BeginExternal(slow);
        // Gives the decoding thread time to get into its work, so that abandoning meets a running
        // decode and not one about to start.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const Clock::time_point start = Clock::now();
        library.AbandonExternal();
        EXPECT_LT(millisecondsSince(start), kAtOnce);
        EXPECT_EQ(library.FinishExternal(DecodeWait::kNever).outcome, ExternalLoad::kLoaded) << "nothing is left to finish";
    }
    // Declared outside the block because the time is read after the library has been destroyed.
    Clock::time_point start;
    {
        PictureLibrary library;
        library.BeginExternal(slow);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The last statement of the block, so the time measured is that of the library's
        // destruction.
        start = Clock::now();
    }
    EXPECT_LT(millisecondsSince(start), kAtOnce) << "the library's end waited for its decode";
}

// The name each built-in selector loads, spelled out from the picture groups.
std::string ExpectedName(int index) {
    char name[16];
    if (index == 0) return "TITLE";
    // The numbering restarts in each group: 5 gives PIC05, 36 gives H_FACE1, 42 gives H_FACE7, 43
    // gives 3_CARD01 and 57 gives 3_CARD15. The face number has no leading zero, unlike the other
    // two.
    if (index <= 35) std::snprintf(name, sizeof name, "PIC%02d", index);
    else if (index <= 42) std::snprintf(name, sizeof name, "H_FACE%d", index - 35);
    else if (index <= 57) std::snprintf(name, sizeof name, "3_CARD%02d", index - 42);
    else return "RIVALFACE";
    return name;
}

TEST(PictureLibrary, EachSelectorLoadsItsOwnBitmap) {
    std::vector<int> selectors;
    for (int i = 0; i < kBuiltInPictureCount; ++i) selectors.push_back(i);
    selectors.push_back(kRivalFacePicture);
    // One library for all selectors, so each load has to replace what the previous one left,
    // including the width when a wider picture follows the 242-wide card.
    PictureLibrary library;
    for (int selector : selectors) {
        const std::string name = ExpectedName(selector);
        SCOPED_TRACE(name);
        EXPECT_EQ(PictureResourceName(selector), name);
        Prepare(library, selector, 0);
        const RgbImage want = BuiltIn(name.c_str());
        EXPECT_EQ(library.Canvas().width, want.width);
        EXPECT_TRUE(library.Canvas().pixels == want.pixels);
    }
    // Values on both sides of the valid ones have no resource name; -1 and 58 lie directly outside
    // the built-in range.
    for (int selector : {-1, 58, 59, 998, 1000}) {
        EXPECT_EQ(PictureResourceName(selector), nullptr) << selector;
    }
}

TEST(PictureLibrary, MarkersBySelectorAndStyle) {
    // Supplies the first card's own markers, to recognise them in the cases below.
    PictureLibrary reference;
    Prepare(reference, kFirstCard, 2);
    const PictureMarkers cardMarkers = reference.Markers();
    ASSERT_GT(cardMarkers.markerPoints.count, 0);
    ASSERT_NE(cardMarkers.Outline(MarkerColour::Red).count, 8) << "the card must not look like the default square";

    // kNone wants every list empty, kCard the first card's markers unchanged, and kOwn some
    // markers that differ from the card's.
    enum class Want { kNone, kDefaultSquare, kCard, kOwn };
    struct Case {
        const char* what;
        int selector;
        int style;
        Want markers;
    };
    const Case cases[] = {
        {"a card at style 0 is not scanned", kFirstCard, 0, Want::kNone},
        {"a card at style 2", kFirstCard, 2, Want::kCard},
        {"a general picture at style 2 has the default square", 5, 2, Want::kDefaultSquare},
        {"a face at style 1", 36, 1, Want::kOwn},
        {"the rival face: red and blue only", kRivalFacePicture, 2, Want::kOwn},
        // The card is still on the canvas: an external selector scans
        // nothing, any other value scans the canvas as it is.
        {"external on a marked canvas", kExternalPicture, 2, Want::kDefaultSquare},
        {"an unknown selector on a marked canvas", 100, 2, Want::kCard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PictureLibrary library;
        // Each case starts with the card scanned, so outlines left over from it would be caught
        // when the second call should have replaced them.
        Prepare(library, kFirstCard, 2);
        Prepare(library, c.selector, c.style);
        const PictureMarkers& m = library.Markers();
        switch (c.markers) {
            case Want::kNone:
                EXPECT_EQ(m.markerPoints.count, 0);
                for (const MarkerOutline& o : m.outlines) EXPECT_EQ(o.count, 0);
                break;
            case Want::kDefaultSquare:
                ExpectDefaultSquare(m);
                break;
            case Want::kCard:
                // The scan paints over markers in the staging and not on the canvas, so scanning
                // the same canvas again finds the same points.
                EXPECT_TRUE(SameMarkers(m, cardMarkers));
                break;
            case Want::kOwn:
                EXPECT_GT(m.markerPoints.count, 0);
                EXPECT_FALSE(SameMarkers(m, cardMarkers));
                if (c.selector == kRivalFacePicture) {
                    EXPECT_GT(m.Outline(MarkerColour::Red).count, 0);
                    EXPECT_EQ(m.Outline(MarkerColour::Green).count, 0);
                    EXPECT_GT(m.Outline(MarkerColour::Blue).count, 0);
                }
                break;
        }
        if (c.selector == kExternalPicture) {
            // Unscanned, so the card's marker pixels stay in the texture.
            const MarkerPosition first = cardMarkers.markerPoints.points[0];
            // Undoes the outline arithmetic. A marker at (10, 20) has x = 11/256 - 0.5, so (x +
            // 0.5) * 256 - 1 = 10, and y = 0.5 - 20/256, so (0.5 - y) * 256 = 20. The casts lose
            // nothing, since these are exact multiples of 1/256.
            const int x = static_cast<int>((first.x + 0.5f) * 256.0f) - 1;  // left half: u = (x + 1) / 256
            const int y = static_cast<int>((0.5f - first.y) * 256.0f);
            MarkerColour colour;
            EXPECT_TRUE(IsMarkerColour(Texel(library.Staging(), x, y), colour)) << x << ", " << y;
        }
    }
}

TEST(PictureLibrary, NoPictureLoadsNothingAndKeepsTheOutlines) {
    PictureLibrary library;
    Prepare(library, kFirstCard, 2);
    const PictureMarkers markers = library.Markers();
    const RgbImage canvas = library.Canvas();
    // Copied out, because Staging gives the library's current bytes and a later comparison with
    // itself would prove nothing.
    const std::vector<unsigned char> staging(library.Staging().begin(), library.Staging().end());

    std::string error;
    // Having no picture is an outcome of its own and not an error, so the message stays empty.
    EXPECT_EQ(library.PrepareTexture(kNoPicture, 2, error), TexturePreparation::kNoPicture);
    EXPECT_TRUE(SameMarkers(library.Markers(), markers));
    EXPECT_TRUE(library.Canvas().pixels == canvas.pixels);
    EXPECT_TRUE(std::equal(staging.begin(), staging.end(), library.Staging().begin()));
    EXPECT_EQ(error, "");
}

// A run without a window asks only whether a reload would succeed: the
// answer must be PrepareTexture's for every selector, asked twice (the
// second answer comes from what the first learnt), and nothing that a
// window would upload may change.
TEST(PictureLibrary, CheckingATextureAnswersAsPreparingItAndMakesNoPixels) {
    std::vector<int> selectors;
    for (int i = 0; i < kBuiltInPictureCount; ++i) selectors.push_back(i);
    // Adds the selectors without a bitmap of their own: no picture, the external picture and a
    // number that stands for nothing.
    for (int selector : {kRivalFacePicture, kNoPicture, kExternalPicture, 4242}) selectors.push_back(selector);
    // Kept through both rounds, so the second round meets whatever the first one stored.
    PictureLibrary checked;
    // Gives the library a canvas, texture and markers to lose. Otherwise the closing comparisons
    // would be between empty states.
    Prepare(checked, kFirstCard, 2);
    const PictureMarkers markers = checked.Markers();
    const RgbImage canvas = checked.Canvas();
    const std::vector<unsigned char> staging(checked.Staging().begin(), checked.Staging().end());
    for (int round = 0; round < 2; ++round) {
        for (int selector : selectors) {
            SCOPED_TRACE(std::to_string(selector) + " round " + std::to_string(round));
            // New for every question, so its answer cannot depend on selectors prepared earlier.
            PictureLibrary prepared;
            std::string preparedError;
            std::string checkedError;
            EXPECT_EQ(checked.CheckTexture(selector, checkedError),
                      prepared.PrepareTexture(selector, 2, preparedError));
            EXPECT_EQ(checkedError, preparedError);
        }
    }
    EXPECT_TRUE(SameMarkers(checked.Markers(), markers));
    EXPECT_TRUE(checked.Canvas().pixels == canvas.pixels);
    EXPECT_TRUE(std::equal(staging.begin(), staging.end(), checked.Staging().begin()));
}

TEST(PictureLibrary, TheNarrowCardLeavesWhiteTextureRows) {
    PictureLibrary library;
    // Style 0, because a scan could repaint marker pixels in columns 240 and 241 and spoil the
    // comparison with the canvas.
    Prepare(library, kNarrowCard, 0);
    EXPECT_EQ(library.Canvas().width, 242);
    // Starts two columns before the edge at 242, so both sides of it are checked. The row step of
    // 17 reaches rows 0 and 255.
    for (int x = 240; x < 256; ++x) {
        for (int y = 0; y < 256; y += 17) {
            const Rgb got = Texel(library.Staging(), x, y);
            if (x >= 242) EXPECT_EQ(got, kWhite) << x << ", " << y;
            else EXPECT_EQ(got, library.Canvas().Pixel(x, y)) << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace pictures
