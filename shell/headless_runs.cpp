#include "shell/headless_runs.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

#include "config/settings_file.h"
#include "countdown/simulated_clock.h"
#include "director/scene_state.h"
#include "pictures/picture_library.h"
#include "platform/application.h"
#include "platform/local_clock.h"
#include "platform/message_box.h"
#include "shell/picture_loading.h"
#include "shell/record_run.h"
#include "shell/saver_settings.h"

namespace shell {

namespace {
constexpr const char* kProgram = "kxorb-saver";
constexpr const char* kSaverTitle = "KX:ORB Rarerivude Screen Saver";
}  // namespace

bool LoadFirstPicture(pictures::PictureLibrary& library) {
    const director::Scene start;
    std::string error;
    if (library.CheckTexture(start.CurrentPicture, error) ==
        pictures::TexturePreparation::kFailed) {
        ReportPictureTextureFailure(error);
        return false;
    }
    return true;
}

bool LoadHeadlessSettings(director::SceneSettings& settings, bool* countdownVisible) {
    platform::UseConsoleMessages(true);
    // The standard error box's caption, as in the saver window.
    platform::Application.SetTitle(kSaverTitle);
    config::PlainSettingsControls controls(config::WorkingDirectory(), kSaverTitle, &std::cerr);
    config::LoadSettings(controls, config::SettingsFilePath());
    SaverSettings values;
    try {
        values = SaverSettingsFrom(config::ReadSettingsValues(controls));
    } catch (const platform::Exception& error) {
        platform::MessageBox(kSaverTitle, error.what());
        return false;
    }
    settings = std::move(values.scene);
    if (countdownVisible) *countdownVisible = values.countdownVisible;
    return true;
}

bool HeadlessStart(const Options& options, director::HeadlessOptions& headless) {
    headless.seed = options.haveSeed ? static_cast<std::uint32_t>(options.seed)
                                     : static_cast<std::uint32_t>(platform::SecondsNow());
    headless.frames = options.frames;
    headless.frameMicros = options.delayMicroseconds;
    headless.episode = options.episode;
    if (options.clock.empty()) {
        headless.clock = platform::LocalNow();
        return true;
    }
    const auto clock = countdown::ParseClock(options.clock);
    if (!clock) {
        std::fprintf(stderr, "%s: --clock takes a real local time \"YYYY-MM-DD HH:MM:SS.hh\", not \"%s\"\n",
                     kProgram, options.clock.c_str());
        return false;
    }
    headless.clock = *clock;
    return true;
}

int RunTrace(const Options& options) {
    director::HeadlessOptions headless;
    if (!HeadlessStart(options, headless)) return 2;
    director::SceneSettings settings;
    if (!LoadHeadlessSettings(settings)) return 0;
    if (options.sound) settings.sound = *options.sound;
    std::ofstream trace(options.traceFile, std::ios::out | std::ios::trunc);
    if (!trace) {
        std::fprintf(stderr, "%s: cannot write the trace file \"%s\": %s\n", kProgram,
                     options.traceFile.c_str(), std::strerror(errno));
        return 1;
    }
    // The pictures as the window has them: the first one loaded at the show,
    // external files decoded when drawn (a rejected one closes the saver).
    pictures::PictureLibrary library;
    if (!LoadFirstPicture(library)) return 0;
    director::RunHeadless(headless, settings, trace, HeadlessPictureServices(library));
    trace.flush();
    if (!trace) {
        std::fprintf(stderr, "%s: writing the trace file \"%s\" failed\n", kProgram,
                     options.traceFile.c_str());
        return 1;
    }
    return 0;
}

int RunRecord(const Options& options) {
    director::HeadlessOptions headless;
    if (!HeadlessStart(options, headless)) return 2;
    director::SceneSettings settings;
    RecordOptions record;
    if (!LoadHeadlessSettings(settings, &record.countdownVisible)) return 0;
    if (options.sound) settings.sound = *options.sound;
    record.directory = options.recordDir;
    record.every = options.every;
    record.width = options.width;
    record.height = options.height;
    record.traceFile = options.traceFile;
    return RunRecording(record, headless, settings);
}

}  // namespace shell
