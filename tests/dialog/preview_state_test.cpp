#include "dialog/preview_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace dialog {
namespace {

bool SameState(const PreviewState& a, const PreviewState& b) {
    return a.previewPhase == b.previewPhase && a.logoDepth == b.logoDepth &&
           a.crawlTop == b.crawlTop && a.crawlBottom == b.crawlBottom;
}

// The state each frame is drawn with, from `state` on, one full loop: up to
// and including the last crawl frame before the logotype comes again.
std::vector<PreviewState> DrawnFramesOfOneLoop(PreviewState state) {
    std::vector<PreviewState> frames;
    bool crawled = false;
    for (int guard = 0; guard < 10000; ++guard) {
        if (crawled && state.previewPhase == PreviewPhase::kLogoFlight) break;
        crawled = crawled || state.previewPhase == PreviewPhase::kTextCrawl;
        frames.push_back(state);
        AdvancePreview(state);
    }
    return frames;
}

TEST(PreviewState, StartsWithTheLogotypeAtTheViewer) {
    const PreviewState start;
    EXPECT_EQ(start.previewPhase, PreviewPhase::kLogoFlight);
    EXPECT_EQ(start.logoDepth, 0.0f);
    EXPECT_EQ(start.crawlTop, -0.2f);
    EXPECT_EQ(start.crawlBottom, 0.0f);
}

TEST(PreviewState, TheFlightTakes201FramesAndTheCrawl1735) {
    const std::vector<PreviewState> frames = DrawnFramesOfOneLoop(PreviewState{});
    int flight = 0;
    while (flight < static_cast<int>(frames.size()) &&
           frames[flight].previewPhase == PreviewPhase::kLogoFlight) {
        ++flight;
    }
    ASSERT_EQ(flight, 201);
    ASSERT_EQ(static_cast<int>(frames.size()) - flight, 1735);
    // At 60 frames a second: about 3.4 s of flight and 29 s of crawl.

    // The flight: 0.1 farther each frame, the last frame at the far plane.
    EXPECT_EQ(frames[1].logoDepth, -0.1f);
    EXPECT_GT(frames[flight - 2].logoDepth, -20.0f);
    EXPECT_LE(frames[flight - 1].logoDepth, -20.0f);
    EXPECT_GT(frames[flight - 1].logoDepth, -20.01f);
    // The switching frame draws the logotype once more; the crawl's first
    // frame shows black (the page starts at the plane's near edge).
    EXPECT_EQ(frames[flight].crawlTop, -0.2f);
    EXPECT_EQ(frames[flight].crawlBottom, 0.0f);
    for (int i = flight; i < static_cast<int>(frames.size()); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frames[i].previewPhase, PreviewPhase::kTextCrawl);
        // Single-precision rounding lets the gap drift by a few millionths.
        EXPECT_NEAR(frames[i].crawlBottom - frames[i].crawlTop, 0.2f, 1e-4f);
        EXPECT_LE(frames[i].logoDepth, -20.0f) << "the logotype stays where it ended";
        if (i + 1 < static_cast<int>(frames.size())) {
            EXPECT_LT(frames[i].crawlBottom, 1.3f);
        }
    }
    EXPECT_GE(frames.back().crawlBottom, 1.3f) << "the last crawl frame is past the page's end";
}

TEST(PreviewState, TheCrawlSumsInDoublePrecisionAndStoresSingle) {
    PreviewState state;
    state.previewPhase = PreviewPhase::kTextCrawl;
    for (int i = 0; i < 4; ++i) AdvancePreview(state);
    // Four steps of 0.00075 added in single precision would give 0x1.89374cp-9.
    EXPECT_EQ(state.crawlBottom, 0x1.89374ap-9f);
}

TEST(PreviewState, TheLoopRestartsFromTheStartAndRepeatsExactly) {
    std::vector<PreviewState> first = DrawnFramesOfOneLoop(PreviewState{});
    PreviewState after = first.back();
    AdvancePreview(after);
    EXPECT_TRUE(SameState(after, PreviewState{})) << "the restart puts every value back";
    const std::vector<PreviewState> second = DrawnFramesOfOneLoop(after);
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(SameState(first[i], second[i]));
    }
}

}  // namespace
}  // namespace dialog
