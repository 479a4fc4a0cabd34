#include "models/discharge.h"
#include "models/gl_drawing.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "models/materials.h"
#include "tests/support/gl_test_context.h"

namespace {

struct Segment {
    double x0, y0, z0, x1, y1, z1;
};

// Draws one ring in feedback mode and returns its line segments in the ring's
// own coordinates (the view maps -1..1 on each axis to the 200 x 200 window).
class DischargeTest : public ::testing::Test {
protected:
    void SetUp() override {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glViewport(0, 0, 200, 200);
        models::SetUpLighting();
        models::BuildMaterialLists();
    }

    std::vector<Segment> Ring(float sx, float sy, float sz, int range) {
        std::vector<GLfloat> buffer(4096);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        models::GlDrawing gl{models::GlDrawingObjects{}};
        models::DrawDischarge(gl, sx, sy, sz, range, jitter);
        const GLint used = glRenderMode(GL_RENDER);
        std::vector<Segment> segments;
        auto x = [](GLfloat w) { return w / 100.0 - 1; };
        auto z = [](GLfloat w) { return w * 2.0 - 1; };
        for (GLint i = 0; i < used;) {
            const GLfloat token = buffer[i++];
            if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
                const GLfloat* v = &buffer[i];
                segments.push_back({x(v[0]), x(v[1]), z(v[2]), x(v[3]), x(v[4]), z(v[5])});
                i += 6;
            } else if (token == GL_POINT_TOKEN) {
                i += 3;
            } else {
                ADD_FAILURE() << "unexpected feedback token " << token;
                break;
            }
        }
        return segments;
    }

    support::GlTestContext gl{200, 200};
    director::Random jitter{12345};
};

constexpr double kPixel = 0.011;  // feedback positions are exact to well under a pixel

TEST_F(DischargeTest, RingIsTwentySegmentsClosedInHeightWithHeightsInRange) {
    const struct {
        int range;
        float sx, sy, sz;
        double highest;  // largest possible height before the y scale
    } kCases[] = {
        {0, 1, 1, 1, 0},          // range 0 gives height 0, no division by zero
        {1, 1, 1, 1, 0},          // random(1) is always 0
        {10, 1, 1, 1, 0.09},
        {50, 0.51f, 1, 0.51f, 0.49},  // the body ring
        {10, 0.25f, 1, 0.125f, 0.09}, // the leg and shoulder rings
    };
    for (const auto& k : kCases) {
        SCOPED_TRACE(testing::Message() << "range " << k.range << ", scale " << k.sx << "," << k.sy << "," << k.sz);
        const std::vector<Segment> s = Ring(k.sx, k.sy, k.sz, k.range);
        ASSERT_EQ(s.size(), 20u);
        for (std::size_t i = 0; i < s.size(); ++i) {
            const Segment& a = s[i];
            const Segment& b = s[(i + 1) % s.size()];
            // End of one segment and start of the next share a height.
            EXPECT_NEAR(a.y1, b.y0, kPixel) << "segment " << i;
            for (double h : {a.y0, a.y1}) {
                EXPECT_GE(h, -kPixel);
                EXPECT_LE(h, k.highest * k.sy + kPixel);
                // Heights are whole hundredths before the y scale.
                const double hundredths = h / k.sy * 100;
                EXPECT_NEAR(hundredths, std::round(hundredths), 1.2);
            }
            // Each segment spans 18 degrees at radius 0.506: its ends lie
            // on the ellipse of radii 0.506 sx and 0.506 sz.
            const double r0 = std::hypot(a.x0 / k.sx, a.z0 / k.sz);
            EXPECT_NEAR(r0, std::hypot(0.08, 0.5), 0.03);
        }
        // Segment k starts at angle 18k - 9 degrees: the first at (-0.08, 0.5).
        EXPECT_NEAR(s[0].x0, -0.08 * k.sx, kPixel);
        EXPECT_NEAR(s[0].z0, 0.5 * k.sz, kPixel);
        EXPECT_NEAR(s[5].x0, 0.5 * k.sx, 0.02) << "a quarter turn later, on +x";
    }
}

TEST_F(DischargeTest, FlatRingsForRangesZeroAndOne) {
    for (int range : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "range " << range);
        for (const Segment& s : Ring(1, 1, 1, range)) {
            EXPECT_NEAR(s.y0, 0, kPixel);
            EXPECT_NEAR(s.y1, 0, kPixel);
        }
    }
}

TEST_F(DischargeTest, HeightsAreDrawnAfreshOnEveryCall) {
    std::set<long> seen;
    std::vector<double> first;
    for (const Segment& s : Ring(1, 1, 1, 50)) first.push_back(s.y0);
    std::vector<double> second;
    for (const Segment& s : Ring(1, 1, 1, 50)) second.push_back(s.y0);
    for (double h : first) seen.insert(std::lround(h * 100));
    EXPECT_GT(seen.size(), 5u) << "a range-50 ring is jagged";
    EXPECT_NE(first, second) << "two calls crackle differently";
}

TEST_F(DischargeTest, ScaleZeroStillDrawsAllSegmentsAtThePoint) {
    glTranslatef(0.25f, 0.5f, 0);
    const std::vector<Segment> s = Ring(0, 0, 0, 10);
    ASSERT_EQ(s.size(), 20u);
    for (const Segment& seg : s) {
        EXPECT_NEAR(seg.x0, 0.25, kPixel);
        EXPECT_NEAR(seg.y1, 0.5, kPixel);
    }
}

TEST_F(DischargeTest, LeavesMatrixAsFoundAndLineWidthOne) {
    glTranslatef(0.1f, 0.2f, 0.3f);
    glLineWidth(3.0f);
    GLfloat before[16], after[16];
    GLint depthBefore = 0, depthAfter = 0;
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
    models::GlDrawing gl{models::GlDrawingObjects{}};
    models::DrawDischarge(gl, 0.5f, 1, 0.5f, 10, jitter);
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    EXPECT_EQ(depthAfter, depthBefore);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(after[i], before[i]) << "element " << i;
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 1.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
