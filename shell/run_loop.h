#pragma once

#include "countdown/local_time.h"
#include "director/scene_director.h"
#include "shell/trace_file.h"

namespace shell {

// Where a run's frames go: the saver window draws each one and swaps, the
// recorder draws the frames it writes out, the trace run shows nothing.
class FrameShow {
public:
    virtual ~FrameShow() = default;

    // Starts the named cue at once, cutting off the one still playing; false
    // when it can't be played (no device, no such cue).
    virtual bool PlayCue(const char* name) = 0;

    // Frame `frame` has been stepped: draw it from the director's scene and
    // show it. false when the run can't go on (said on stderr).
    virtual bool Show(const director::SceneDirector& director, long long frame) = 0;
};

enum class RunOutcome {
    kGoesOn,
    kFailed,       // showing or tracing failed (said on stderr): exit status 1
};

// One frame of any run, always in this order: the step at `now`, the cues it
// asked for, the drawing and showing (only of a frame stepped to its end),
// the trace line, the end check. Moving the clock on is the caller's.
class RunLoop {
public:
    // `trace` may be null: no trace.
    RunLoop(director::SceneDirector& director, FrameShow& show, TraceFile* trace);

    RunOutcome RunFrame(const countdown::LocalTime& now);

    // Frames run so far; the first is 1, as in the trace.
    long long Frames() const { return frames_; }

private:
    void PlayCues(const director::FrameCues& cues);

    director::SceneDirector& director_;
    FrameShow& show_;
    TraceFile* trace_;
    long long frames_ = 0;
};

}  // namespace shell
