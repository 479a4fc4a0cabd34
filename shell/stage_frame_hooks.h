#pragma once

#include "countdown/local_time.h"
#include "director/frame_hooks.h"
#include "director/scene_settings.h"
#include "models/scene_stage.h"

namespace director {
class SceneDirector;
}

namespace shell {

// What differs between the hosts of a drawn scene: the saver window shows a
// frame by swapping and plays cues on the sound device; the recorder writes
// frames out, plays nothing and runs a simulated clock.
class StageHost {
public:
    virtual ~StageHost() = default;

    // The frame is drawn, overlay and all: show it.
    virtual void Present() = 0;
    virtual bool PlayCue(const char* name) = 0;
    virtual countdown::LocalTime Now() = 0;
    // The host's own line over the frame (the window's frame rate), read once
    // per shown frame; null for none.
    virtual const char* FpsLine() { return nullptr; }
    // A rejected picture is about to be reported with a box, after which the
    // saver closes: the window gets out of the box's way.
    virtual void BeforeClosingBox() {}
    // A message box was shown; its window may have taken the GL context.
    virtual void AfterMessageBox() {}
};

// The frame step's hooks for every drawn run: the stage clears, loads and
// draws at the frame's steps, the settings come from one value taken at the
// show, and the host shows the frame.
class StageFrameHooks : public director::FrameHooks {
public:
    StageFrameHooks(models::SceneStage& stage, const director::SceneSettings& settings, StageHost& host);

    // The director whose countdown line the swap step draws; set before the
    // first frame.
    void Attach(const director::SceneDirector& director) { director_ = &director; }

    void ClearBuffers() override;
    int PictDelay() override { return settings_.pictDelay; }
    bool UseDir() override { return settings_.useDir; }
    int PictureFileCount() override { return static_cast<int>(settings_.pictureFiles.size()); }
    // The file is checked at once and decoded on another thread until the
    // load step's FinishExternalPicture.
    director::PictureLoad LoadExternalPicture(int fileIndex) override;
    director::PictureLoad FinishExternalPicture() override;
    bool ReloadPictureTexture(const director::Scene& scene) override;
    void DrawScene(const director::Scene& scene) override;
    void Swap() override;
    bool PlayCue(const char* name) override { return host_.PlayCue(name); }
    countdown::LocalTime Now() override { return host_.Now(); }

private:
    director::PictureLoad Report(const pictures::ExternalLoadResult& result);

    models::SceneStage& stage_;
    const director::SceneSettings& settings_;
    StageHost& host_;
    const director::SceneDirector* director_ = nullptr;
};

}  // namespace shell
