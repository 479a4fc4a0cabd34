#pragma once

class Fl_Window;

namespace dialog {

// Makes a window built for 96 dots per inch `scale` times as large, before
// it is shown: every control's place and size, every text's font and the
// folder list's rows and scroll bars. Whole steps only, so that what lay on
// a pixel still does and texts keep their proportions to their boxes.
void ScaleWindow(Fl_Window& window, int scale);

}  // namespace dialog
