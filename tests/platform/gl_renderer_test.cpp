/*
 * Holds SoftwareRenderer to a table of GL renderer strings, each with the answer it must give.
 */
#include "platform/gl_renderer.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The radeonsi row names LLVM 15.0.6 just as the llvmpipe row does, yet expects false, so a match
// on "LLVM" alone would fail here. A null string must give false.
TEST(SoftwareRenderer, TellsTheCpuRasterizersFromTheRest) {
    const struct {
        const char* renderer;
        bool software;
    } kCases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        // Mesa's renderer override, as the end-to-end check drives the GPU path.
        {"Stand-in GPU for the frame check", false},
        {nullptr, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.renderer ? c.renderer : "(null)");
        EXPECT_EQ(SoftwareRenderer(c.renderer), c.software);
    }
}

}  // namespace
}  // namespace platform
