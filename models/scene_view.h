#pragma once

namespace models {

// The view of the scene: a perspective of this vertical field of view (in
// degrees) between these depths. The drawing's projection and its bounds
// both take it from here.
inline constexpr double kSceneFieldOfView = 45.0;
inline constexpr double kSceneNear = 1.0;
inline constexpr double kSceneFar = 20.0;

// The saver's view of the scene in a freshly made context: black clear
// colour, smooth shading, depth test, anti-aliased lines, and the viewport
// and projection of ResizeSceneView. The light and materials are set up
// separately, after this.
void SetUpSceneView(int width, int height);

// Viewport over the whole client area and a 45-degree perspective with
// aspect width / height (single precision), near 1, far 20. Leaves the
// modelview matrix current. A height below 1 counts as 1.
void ResizeSceneView(int width, int height);

// The same view in a part of the drawing: viewport at (left, bottom) in GL
// window coordinates, width by height, projection at that part's own aspect.
void SetSceneViewport(int left, int bottom, int width, int height);

}  // namespace models
