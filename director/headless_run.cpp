/*
 * Runs the scene director frame by frame without a window and traces each frame. RunHeadless
 * builds the hooks, hands them to the director and loops; the director's requests for pictures,
 * sound and time are answered by HeadlessHooks, which forwards to a service or reports success
 * when that service is empty.
 */
#include "director/headless_run.h"

#include <utility>

#include "director/scene_director.h"
#include "director/trace_writer.h"

namespace director {

// Keeps a reference to settings, which must outlive the hooks.
HeadlessHooks::HeadlessHooks(const SceneSettings& settings, const countdown::LocalTime& start,
                             HeadlessServices services)
    : settings_(settings), clock_(start), services_(std::move(services)) {}

int HeadlessHooks::PictureFileCount() {
    return static_cast<int>(settings_.pictureFiles.size());
}

PictureLoad HeadlessHooks::LoadExternalPicture(int fileIndex) {
    if (!services_.loadPicture) {
        return PictureLoad::kLoaded;
    }
    return services_.loadPicture(settings_.pictureFiles[static_cast<std::size_t>(fileIndex)]);
}

PictureLoad HeadlessHooks::FinishExternalPicture() {
    return services_.finishPicture ? services_.finishPicture() : PictureLoad::kLoaded;
}

bool HeadlessHooks::ReloadPictureTexture(const Scene& scene) {
    return services_.reloadTexture ? services_.reloadTexture(scene) : true;
}

bool HeadlessHooks::PlayCue(const char* name) {
    return services_.playCue ? services_.playCue(name) : true;
}

HeadlessResult RunHeadless(const HeadlessOptions& options, const SceneSettings& settings,
                           std::ostream& trace, HeadlessServices services) {
    HeadlessHooks hooks(settings, options.clock, std::move(services));
    SceneDirector director(hooks, SetupFor(settings, options.seed, options.episode));
    TraceWriter writer(trace);

    HeadlessResult result;
    for (long long frame = 1; frame <= options.frames; ++frame) {
        const FrameEnd end = director.Timer1Timer();
        result.framesRun = frame;
        writer.WriteFrame(frame, director.GetScene(), director.CountdownLine(), director.Cues());
        if (end == FrameEnd::kCloseSaver) {
            result.saverClosed = true;
            break;
        }
        // Comes after the step and its trace line, so frame 1 sees the start time and frame 3 sees
        // it 33334 microseconds later at the default rate.
        hooks.AdvanceClock(options.frameMicros);
    }
    return result;
}

}  // namespace director
