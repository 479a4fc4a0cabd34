/*
 * Drives one frame through the director, the show and the optional trace, numbering frames from 1.
 */
#include "shell/run_loop.h"

namespace shell {

RunLoop::RunLoop(director::SceneDirector& director, FrameShow& show, TraceFile* trace)
    : director_(director), show_(show), trace_(trace) {}

void RunLoop::PlayCues(const director::FrameCues& cues) {
    for (std::size_t i = 0; i < cues.Count(); ++i) {
        // soundOn is read anew for each cue, so a failed cue can silence the rest of its own frame
        // too.
        if (!cues.ToPlay(i) || !director_.GetScene().soundOn) continue;
        // A cue that can't be played switches sound off for the rest of the run.
        if (!show_.PlayCue(cues[i])) director_.SwitchSoundOff();
    }
}

RunOutcome RunLoop::RunFrame(const countdown::LocalTime& now) {
    ++frames_;
    const director::FrameStep step = director_.Step(now);
    PlayCues(step.cues);
    bool ok = true;
    if (step.end == director::FrameEnd::kDone) ok = show_.Show(director_, frames_);
    // The trace line is written even when the step was cut short or showing failed.
    if (trace_ != nullptr && !trace_->Write(frames_, director_)) ok = false;
    if (!ok) return RunOutcome::kFailed;
    return RunOutcome::kGoesOn;
}

}  // namespace shell
