#pragma once

#include <functional>

class Fl_Window;

namespace platform {

// Another client may destroy a window of ours at any moment
// (XDestroyWindow, as `xdotool windowclose` does). FLTK's own handling of
// that crashes in its hide(), and the GL driver can't be taken down around
// a window that is gone: FLTK never hears of it, and `onGone` runs instead,
// once. X errors about the window from the frame already on its way are
// passed over; others are reported in one line, as FLTK does.
void WatchWindowDestroyed(Fl_Window& window, std::function<void()> onGone);

}  // namespace platform
