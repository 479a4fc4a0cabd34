#pragma once

namespace platform {

// Whether GL_RENDERER names a software rasterizer (llvmpipe, softpipe): one
// that fills every pixel it clears or draws on the CPU. There the saver's
// frames go through its own buffers (bounded clears done as memory writes,
// only the changed rectangles copied out to the screen); elsewhere through
// the window system's GL surfaces. Null: not known, not software.
bool SoftwareRenderer(const char* glRenderer);

// The same question of the context current now.
bool CurrentRendererIsSoftware();

}  // namespace platform
