#pragma once

namespace dialog {

// The dialog preview's animation: the logotype flies away from the viewer,
// then the text page crawls up a plane tilted back into the distance, then
// the logotype comes again. Counted in frames; one instance lives for the
// program's run, so showing the dialog again goes on where it left off.
enum class PreviewPhase { kLogoFlight = 1, kTextCrawl = 2 };

struct PreviewState {
    PreviewPhase previewPhase = PreviewPhase::kLogoFlight;
    // The logotype's place along the view axis; negative is away from the
    // viewer (the near plane is at -1, the far plane at -20).
    float logoDepth = 0.0f;
    // Texture coordinates along the page's height at the crawl plane's far
    // (top) and near (bottom) edges; the plane shows a fifth of the page.
    float crawlTop = -0.2f;
    float crawlBottom = 0.0f;
};

// One frame's advance, run after the frame is drawn with the values from
// before it. The steps are added in double precision and stored as single,
// and so is the crawl's end compared; the flight's end is compared in single
// precision.
void AdvancePreview(PreviewState& state);

}  // namespace dialog
