#pragma once

#include <string>

#include "config/settings.h"
#include "shell/command_line.h"
#include "shell/headless_run.h"

namespace shell {

// How --record renders: into which directory, how large, which frames.
struct RecordOptions {
    std::string directory;   // created when missing
    int every = 60;          // write every K-th frame
    int width = 1280;
    int height = 720;
    std::string traceFile;   // also write the run's trace there, when not empty
};

// Steps run.frames frames with the simulated clock of the trace run and
// draws, offscreen, each frame it writes as the saver window would draw it
// (the scene, then the countdown lines). Frame n (the first frame stepped is
// 1, as in the trace) with n a multiple of `every` is written as
// DIR/frame-NNNNNN.png, NNNNNN being n with leading zeros. A frame that a
// failed picture load cuts short is not drawn and writes no file. The same
// seed, clock and settings give the same files byte for byte. Returns the
// exit status: 0, or 1 after one line on stderr when the GL context, the
// directory, a picture file or the trace cannot be made.
int RunRecording(const RecordOptions& options, const HeadlessRun& run, const config::Settings& settings);

// --record DIR: renders the frames offscreen to PNG files.
int RunRecord(const Options& options);

}  // namespace shell
