#include "models/nozzle_projector.h"

#include <gtest/gtest.h>

#include "director/projection_state.h"

namespace {

TEST(ProjectionStateTest, TracedMarkerIsTheStoredPositionOrTheOrigin) {
    EXPECT_EQ(models::TracedMarker(nullptr, 0).x, 0.0f);
    pictures::PictureMarkers markers;
    markers.markerPoints.count = 2;
    markers.markerPoints.points[0] = {0.25f, -0.125f};
    markers.markerPoints.points[1] = {-0.5f, 0.5f};
    EXPECT_EQ(models::TracedMarker(&markers, 1).x, -0.5f);
    // A later picture without markers leaves the count 0: the line ends at
    // the first position still stored.
    markers.markerPoints.count = 0;
    const pictures::MarkerPosition first = models::TracedMarker(&markers, director::NextTraceIndex(1, 0));
    EXPECT_EQ(first.x, 0.25f);
    EXPECT_EQ(first.y, -0.125f);
}

}  // namespace
