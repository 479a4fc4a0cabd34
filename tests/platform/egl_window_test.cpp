// The EGL context on an X window: the recorder's depth, and what the back
// buffer is said to hold against what it holds. Needs an X display (run
// under Xvfb).
#include "platform/egl_window.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>
// After gtest: X11's macros (None, Bool) clash with its names.
#include <GL/gl.h>
#include <X11/Xlib.h>

#include "platform/egl_offscreen.h"

namespace {

class EglWindowTest : public ::testing::Test {
protected:
    // One connection for every test: EGL keeps its display for the X
    // connection it was made on as long as the program runs.
    static void SetUpTestSuite() { display_ = XOpenDisplay(nullptr); }

    void SetUp() override {
        ASSERT_NE(display_, nullptr) << "no X display";
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 320, 240, 0, 0, 0);
        XMapWindow(display_, window_);
        XSync(display_, False);
        std::string error;
        gl_ = platform::EglWindow::Create(display_, window_, {320, 240}, error);
        ASSERT_NE(gl_, nullptr) << error;
    }
    void TearDown() override {
        gl_.reset();
        if (display_) XDestroyWindow(display_, window_);
    }
    // Fills the back buffer with one colour and shows it.
    void ShowColour(float r, float g, float b) {
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ASSERT_TRUE(gl_->SwapBuffers());
    }
    unsigned BackPixel(int x, int y) {
        unsigned char rgb[3] = {};
        glReadBuffer(GL_BACK);
        glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        return static_cast<unsigned>(rgb[0]) << 16 | rgb[1] << 8 | rgb[2];
    }

    static Display* display_;
    Window window_ = 0;
    std::unique_ptr<platform::EglWindow> gl_;
};

Display* EglWindowTest::display_ = nullptr;

TEST_F(EglWindowTest, DrawsAtTheDepthRecordedFramesUse) {
    std::string error;
    auto offscreen = platform::OffscreenGl::Create(16, 16, error);
    ASSERT_NE(offscreen, nullptr) << error;
    EXPECT_EQ(gl_->DepthBits(), offscreen->DepthBits());
    offscreen.reset();
    ASSERT_TRUE(gl_->MakeCurrent());
    GLint depth = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    EXPECT_EQ(depth, gl_->DepthBits());
}

TEST_F(EglWindowTest, BackBufferAgeSaysWhatTheBufferHolds) {
    // Nothing shown yet: unknown.
    EXPECT_EQ(gl_->BackBufferAge(), 0);
    ShowColour(1, 0, 0);
    const int age = gl_->BackBufferAge();
    if (age == 0) GTEST_SKIP() << "this driver promises nothing about the back buffer";
    // One swap ago: the frame just shown, red. A buffer n swaps old holds
    // the frame shown n swaps ago.
    ShowColour(0, 1, 0);
    ShowColour(0, 0, 1);
    const int ageNow = gl_->BackBufferAge();
    ASSERT_GE(ageNow, 1);
    const unsigned expected[] = {0x0000ff, 0x00ff00, 0xff0000};
    ASSERT_LE(ageNow, 3);
    EXPECT_EQ(BackPixel(10, 10), expected[ageNow - 1]) << "age " << ageNow;
    EXPECT_EQ(BackPixel(300, 200), expected[ageNow - 1]) << "age " << ageNow;

    // A new size is a new buffer: unknown again until a frame has been
    // drawn at that size from its start.
    XResizeWindow(display_, window_, 400, 300);
    XSync(display_, False);
    EXPECT_EQ(gl_->BackBufferAge(), 0);
    ShowColour(1, 1, 0);
    if (gl_->BackBufferAge() == 0) ShowColour(1, 1, 0);
    ASSERT_GE(gl_->BackBufferAge(), 1);
    if (gl_->BackBufferAge() == 1) {
        EXPECT_EQ(BackPixel(390, 290), 0xffff00u);
    }
}

TEST_F(EglWindowTest, PreservedSwapsAreSaidWhereMesaOffersThem) {
    // Mesa's software path keeps the back buffer and says so; the age then
    // comes from that promise.
    if (!gl_->Preserved()) GTEST_SKIP() << "no preserved swaps on this driver";
    ShowColour(0, 1, 1);
    EXPECT_EQ(gl_->BackBufferAge(), 1);
    EXPECT_EQ(BackPixel(5, 5), 0x00ffffu);
}

}  // namespace
