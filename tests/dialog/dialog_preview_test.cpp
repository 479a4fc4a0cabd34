// The preview on a real dialog window (needs an X display with OpenGL; run
// under Xvfb): show starts it, each timer tick draws and advances one
// frame, hide stops it for good, and showing the dialog again goes on from
// where the animation was.
#include "dialog/settings_dialog.h"

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <functional>

#include "dialog/dialog_preview.h"

namespace dialog {
namespace {

bool SameState(const PreviewState& a, const PreviewState& b) {
    return a.previewPhase == b.previewPhase && a.logoDepth == b.logoDepth &&
           a.crawlTop == b.crawlTop && a.crawlBottom == b.crawlBottom;
}

TEST(DialogPreviewWindow, TicksAdvanceWhileShownAndNothingAfterHide) {
    ASSERT_NE(Fl::w(), 0) << "needs an X display";
    SettingsDialog form;
    form.Window()->show();
    for (int i = 0; i < 200 && !form.Window()->shown(); ++i) Fl::wait(0.01);
    form.FormShow();
    ASSERT_TRUE(form.Preview().Running()) << "no GL on this display?";

    PreviewState expected;
    EXPECT_TRUE(SameState(form.Preview().State(), expected)) << "starts at the beginning";
    for (int tick = 0; tick < 250; ++tick) {
        form.PreviewTimerTick();
        AdvancePreview(expected);
    }
    EXPECT_TRUE(SameState(form.Preview().State(), expected)) << "one advance a tick";
    EXPECT_EQ(form.Preview().State().previewPhase, PreviewPhase::kTextCrawl);

    form.FormHide();
    EXPECT_FALSE(form.Preview().Running());
    for (int tick = 0; tick < 5; ++tick) form.PreviewTimerTick();
    EXPECT_TRUE(SameState(form.Preview().State(), expected)) << "a tick after hide does nothing";

    form.FormShow();
    EXPECT_TRUE(form.Preview().Running());
    EXPECT_TRUE(SameState(form.Preview().State(), expected)) << "shown again, not reset";
    form.PreviewTimerTick();
    AdvancePreview(expected);
    EXPECT_TRUE(SameState(form.Preview().State(), expected));
    form.FormHide();
    form.Window()->hide();
}

bool WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 300 && !done(); ++i) Fl::wait(0.01);
    return done();
}

// Unmapped by the X server (a window manager minimising it, another client
// hiding it), the dialog stops its preview, textures and context released;
// mapped again, it goes on from where it was.
TEST(DialogPreviewWindow, StopsWhileUnmappedAndGoesOnWhenMapped) {
    ASSERT_NE(Fl::w(), 0) << "needs an X display";
    SettingsDialog form;
    form.Window()->show();
    ASSERT_TRUE(WaitFor([&] { return form.Window()->shown() != 0; }));
    form.FormShow();
    ASSERT_TRUE(form.Preview().Running()) << "no GL on this display?";
    for (int tick = 0; tick < 10; ++tick) form.PreviewTimerTick();
    const PreviewState before = form.Preview().State();

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        XUnmapWindow(fl_display, fl_xid(form.Window()));
        EXPECT_TRUE(WaitFor([&] { return !form.Preview().Running(); })) << "still running while unmapped";
        form.PreviewTimerTick();
        EXPECT_TRUE(SameState(form.Preview().State(), before)) << "a tick while unmapped drew";
        XMapWindow(fl_display, fl_xid(form.Window()));
        EXPECT_TRUE(WaitFor([&] { return form.Preview().Running(); })) << "not running again once mapped";
        EXPECT_TRUE(SameState(form.Preview().State(), before)) << "mapped again, not reset";
    }
    form.FormHide();
    form.Window()->hide();
}

}  // namespace
}  // namespace dialog
