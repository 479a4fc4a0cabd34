#include "dialog/preview_state.h"

namespace dialog {

namespace {
constexpr float kFarthestLogoDepth = -20.0f;  // the far plane
constexpr double kLogoStep = 0.1;             // view-axis units a frame
constexpr double kCrawlStep = 0.00075;        // page heights a frame
constexpr double kCrawlEnd = 1.3;             // the page has left the plane's far edge
}  // namespace

void AdvancePreview(PreviewState& state) {
    switch (state.previewPhase) {
        case PreviewPhase::kLogoFlight:
            if (state.logoDepth > kFarthestLogoDepth)
                state.logoDepth = static_cast<float>(state.logoDepth - kLogoStep);
            else
                state.previewPhase = PreviewPhase::kTextCrawl;
            break;
        case PreviewPhase::kTextCrawl:
            if (state.crawlBottom >= kCrawlEnd) {
                state = PreviewState{};
            } else {
                state.crawlBottom = static_cast<float>(state.crawlBottom + kCrawlStep);
                state.crawlTop = static_cast<float>(state.crawlTop + kCrawlStep);
            }
            break;
    }
}

}  // namespace dialog
