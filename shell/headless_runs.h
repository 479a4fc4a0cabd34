#pragma once

#include "director/headless_run.h"
#include "pictures/picture_library.h"
#include "shell/command_line.h"

namespace shell {

// The settings a run without a window uses: the user's settings file read
// into plain controls, with message boxes written to stderr. Returns false
// when the run must end as the saver would (the year is not a number; the
// message has been written). countdownVisible, when given, gets the
// CountDown setting.
bool LoadHeadlessSettings(director::SceneSettings& settings, bool* countdownVisible = nullptr);

// The saver window's first picture (the scene's start selector) loaded into
// the library without GL. False when it failed (the message has been
// written): the run ends as the saver would.
bool LoadFirstPicture(pictures::PictureLibrary& library);

// The simulated clock's start (--clock, else now). False with a message on
// stderr when --clock is malformed.
bool HeadlessStart(const Options& options, director::HeadlessOptions& headless);

// --trace FILE without a window: steps the scene as fast as it can.
int RunTrace(const Options& options);

// --record DIR: renders the frames offscreen to PNG files.
int RunRecord(const Options& options);

}  // namespace shell
