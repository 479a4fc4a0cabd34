/*
 * Draws the robot directly, one half per call, and checks what it leaves behind in GL and what it
 * asks of its projector. The fixture's DrawOne runs DrawRobot on whatever modelview matrix is in
 * force, and NotingProjector records each request together with the matrix at that moment instead
 * of drawing a picture. One test compares GL state read before and after a draw. The others
 * compare the recorded calls with a nozzle position worked out separately by NozzleFrame, or with
 * the counters set for each half.
 */
#include "models/robot_model.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/models/robot_scene.h"

namespace models_test {
namespace {

struct GlState {
    GLint modelviewDepth = 0;
    GLint projectionDepth = 0;
    GLfloat modelview[16] = {};
    GLboolean halfPlane = GL_FALSE;
    GLboolean domePlane = GL_FALSE;
    GLboolean blend = GL_FALSE;
};

// The matrix query returns only the top of the stack, so the depths are read as well: a push
// without its pop could leave an equal matrix on top.
GlState ReadState() {
    GlState s;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s.modelviewDepth);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &s.projectionDepth);
    glGetFloatv(GL_MODELVIEW_MATRIX, s.modelview);
    s.halfPlane = glIsEnabled(GL_CLIP_PLANE0);
    s.domePlane = glIsEnabled(GL_CLIP_PLANE1);
    s.blend = glIsEnabled(GL_BLEND);
    return s;
}

// Matrix elements are compared exactly, without a tolerance. Popping a saved matrix passes, while
// undoing a transform with its inverse could fail through rounding.
void ExpectSame(const GlState& after, const GlState& before) {
    EXPECT_EQ(after.modelviewDepth, before.modelviewDepth);
    EXPECT_EQ(after.projectionDepth, before.projectionDepth);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(after.modelview[i], before.modelview[i]) << "modelview " << i;
    EXPECT_EQ(after.halfPlane, before.halfPlane) << "clip plane 0";
    EXPECT_EQ(after.domePlane, before.domePlane) << "clip plane 1";
    EXPECT_EQ(after.blend, before.blend) << "blending";
}

// A name that matches no branch gives the plain standing robot, which is how "standing" gets its
// pose. A new pose therefore needs its own branch here as well as its entry in the test's list.
director::Scene Pose(const char* name) {
    director::Scene s = StandingRobot();
    const std::string n = name;
    if (n == "stunned") s.stunned = true;
    if (n == "duel halves") {
        s.sceneState = 10;
        s.duelFacing = 2;
        s.topple = 0.5f;
        s.splitApart = 0.3f;
    }
    if (n == "picture up") {
        s.sceneState = 2;
        s.pictureTilt = 1;
    }
    if (n == "toppled") s.topple = 1;
    return s;
}

// A projection that only notes where and with what it was asked to draw.
class NotingProjector : public models::PictureProjector {
public:
    // A sweep or swing of -1 means the request carried none, as with the outline and scan
    // projections.
    struct Call {
        std::string what;
        float sweep = -1, swing = -1;
        GLfloat modelview[16] = {};
    };

    void DrawBeamPicture(const director::Scene&, const models::ProjectedPicture&, float sweep, float swing,
                         models::ModelDrawing&, director::Random&) const override {
        Note("beam", sweep, swing);
    }
    void DrawOutlineProjection(const director::Scene&, const models::ProjectedPicture&, models::ModelDrawing&,
                               director::Random&) const override {
        Note("outline", -1, -1);
    }
    void DrawScanProjection(const director::Scene&, const models::ProjectedPicture&, models::ModelDrawing&,
                            director::Random&) const override {
        Note("scan", -1, -1);
    }

    // Mutable because the projector's draw methods are const and still have to add to the record.
    mutable std::vector<Call> calls;

private:
    void Note(const char* what, float sweep, float swing) const {
        Call c;
        c.what = what;
        c.sweep = sweep;
        c.swing = swing;
        // Read before the translation below, so the record holds the matrix exactly as the robot
        // handed it over.
        glGetFloatv(GL_MODELVIEW_MATRIX, c.modelview);
        calls.push_back(c);
        // A projection may leave its transforms in force; the robot restores them.
        glTranslatef(1, 2, 3);
    }
};

class RobotStateTest : public RobotSceneTest {
protected:
    // Nothing is cleared and no matrix is loaded here, so the caller decides the starting state.
    // Jitter is passed by address, so successive draws in one test continue the same random
    // sequence.
    void DrawOne(const director::Scene& s, int half, models::PictureProjector* projector = nullptr) {
        models::GlDrawing gl(stage->GlObjects());
        models::RobotDrawing d;
        d.drawing = &gl;
        d.jitter = &Jitter();
        d.projector = projector;
        models::DrawRobot(s, half, d);
    }
};

TEST_F(RobotStateTest, LeavesMatrixClipPlanesAndBlendingAsFound) {
    const char* kPoses[] = {"standing", "stunned", "duel halves", "picture up", "toppled"};
    NotingProjector projector;
    for (const char* pose : kPoses) {
        for (int half : {0, 1}) {
            for (bool blendOn : {false, true}) {
                SCOPED_TRACE(testing::Message() << pose << ", half " << half << ", blending "
                                                << (blendOn ? "on" : "off"));
                // An offset matrix is used because with a plain identity, a robot that reset the
                // matrix instead of restoring it would still pass.
                glLoadIdentity();
                glTranslatef(0.1f, -0.2f, 0.3f);
                // Both starting states are needed: code that ended by simply switching blending
                // off would pass with it off and fail with it on.
                if (blendOn) glEnable(GL_BLEND); else glDisable(GL_BLEND);
                const GlState before = ReadState();
                DrawOne(Pose(pose), half, &projector);
                ExpectSame(ReadState(), before);
                EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
            }
        }
    }
    // The last pass of the loop leaves blending on.
    glDisable(GL_BLEND);
}

// Where the projecting nozzle's base is, and which way it points, in eye space.
Mat4 NozzleFrame(const director::Scene& s) {
    // With stance 0.5 and pictureTilt 0.25 this gives -20 * 0.25 + 10 * 0.25 = -2.5 degrees. An
    // upright robot goes from -20 at pictureTilt 0 to 10 at pictureTilt 1.
    const float tilt = -20.0f * (s.stance - s.pictureTilt) + 10.0f * s.pictureTilt;
    // The rightmost transform applies first, so the tilt turns about the nozzle's base. It changes
    // the direction the nozzle points in but not where the base lies.
    return DomeFrame(s) * Rotate(-90, 1, 0, 0) * Rotate(20, 0, 1, 0) * Translate(0, -0.015, 0.24) *
           Rotate(tilt, 1, 0, 0);
}

TEST_F(RobotStateTest, ProjectionIsAskedForByPictureStyleAtTheNozzle) {
    const struct {
        int sceneState;
        int style;
        const char* expected;  // nullptr: no projection
    } kCases[] = {
        {2, 0, "beam"},  {2, 1, "outline"}, {2, 2, "scan"}, {3, 0, "beam"}, {3, 2, "scan"},
        {2, 3, nullptr}, {2, -1, nullptr},  {0, 0, nullptr}, {4, 1, nullptr}, {10, 0, nullptr},
    };
    for (const auto& k : kCases) {
        SCOPED_TRACE(testing::Message() << "sceneState " << k.sceneState << ", PictureStyle " << k.style);
        director::Scene s = StandingRobot();
        s.sceneState = k.sceneState;
        s.PictureStyle = k.style;
        // Fractional stance and tilt make both terms of the nozzle angle count. Sweep and swing
        // differ from each other and from -1, so swapped or missing values show up.
        s.stance = 0.5f;
        s.pictureTilt = 0.25f;
        s.headTurn = 30;
        s.robotDraw[0].beamSweep = 125;
        s.robotDraw[0].beamSwing = 35;
        NotingProjector projector;
        // The matrix is not reset between cases, so each comparison also relies on the earlier
        // draws having restored it.
        DrawOne(s, 0, &projector);
        if (k.expected == nullptr) {
            EXPECT_TRUE(projector.calls.empty());
            continue;
        }
        // An ASSERT, because the next line indexes the first call.
        ASSERT_EQ(projector.calls.size(), 1u);
        const NotingProjector::Call& c = projector.calls[0];
        EXPECT_EQ(c.what, k.expected);
        if (c.what == "beam") {
            EXPECT_EQ(c.sweep, 125.0f);
            EXPECT_EQ(c.swing, 35.0f);
        }
        const Mat4 nozzle = NozzleFrame(s);
        const Vec3 origin = nozzle.Point({0, 0, 0});
        const Vec3 out = nozzle.Direction({0, 0, 1});
        // GL stores matrices by column: elements 12 to 14 are the origin and 8 to 10 the local z
        // axis. The tolerance absorbs float rounding.
        EXPECT_NEAR(c.modelview[12], origin.x, 1e-4);
        EXPECT_NEAR(c.modelview[13], origin.y, 1e-4);
        EXPECT_NEAR(c.modelview[14], origin.z, 1e-4);
        EXPECT_NEAR(c.modelview[8], out.x, 1e-4) << "local +z points out of the nozzle";
        EXPECT_NEAR(c.modelview[9], out.y, 1e-4);
        EXPECT_NEAR(c.modelview[10], out.z, 1e-4);
    }
}

TEST_F(RobotStateTest, EachCallUsesTheCountersOfItsOwnHalf) {
    director::Scene s = StandingRobot();
    // State 2 with style 0 asks for the beam, the request that carries the counters.
    s.sceneState = 2;
    s.PictureStyle = 0;
    s.robotDraw[0].beamSweep = 10;
    s.robotDraw[0].beamSwing = 5;
    s.robotDraw[1].beamSweep = 15;
    s.robotDraw[1].beamSwing = 10;
    NotingProjector projector;
    DrawOne(s, 0, &projector);
    DrawOne(s, 1, &projector);
    ASSERT_EQ(projector.calls.size(), 2u);
    EXPECT_EQ(projector.calls[0].sweep, 10.0f);
    EXPECT_EQ(projector.calls[1].sweep, 15.0f);
    EXPECT_EQ(projector.calls[1].swing, 10.0f);
}

}  // namespace
}  // namespace models_test
