// The pictures of a run without a window are decoded on another thread
// between the choice and the load, as the window decodes them. For the same
// files that must not change the run by a single frame: the trace is the
// one a load at the choice gives.
#include "shell/picture_loading.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "director/headless_run.h"
#include "tests/pictures/jpeg_fixture.h"
#include "tests/pictures/scratch_files.h"

namespace shell {
namespace {

// Every file decoded at once, in the frame of its choice; texture reloads
// checked as a run without a window checks them (no texture pixels), so the
// two libraries differ only in when the files are decoded.
director::HeadlessServices LoadAtTheChoice(pictures::PictureLibrary& library) {
    director::HeadlessServices services;
    services.loadPicture = [&library](const std::string& path) {
        return ReportExternalPicture(library.LoadExternal(path));
    };
    services.reloadTexture = [&library](const director::Scene& scene) {
        std::string error;
        return library.CheckTexture(scene.CurrentPicture, error) != pictures::TexturePreparation::kFailed;
    };
    return services;
}

TEST(PictureTrace, ADecodeBetweenChoiceAndLoadStepsAsALoadAtTheChoice) {
    pictures::ScratchFiles files;
    director::SceneSettings settings;
    settings.useDir = true;
    settings.pictDelay = 5;
    const struct {
        const char* name;
        int width, height;
        bool progressive;
    } pictures[] = {{"a.jpg", 300, 200, false}, {"b.jpg", 1600, 1200, true}, {"c.jpg", 90, 400, false}};
    for (const auto& p : pictures) {
        pictures::JpegFixture fixture;
        fixture.width = p.width;
        fixture.height = p.height;
        fixture.progressive = p.progressive;
        fixture.colour = pictures::BlockColour;
        fixture.Write(files / p.name);
        // Listed often, so that most draws are files.
        for (int i = 0; i < 20; ++i) settings.pictureFiles.push_back(files / p.name);
    }
    director::HeadlessOptions options;
    options.seed = 5;
    options.frames = 40000;
    options.clock = countdown::LocalTime{2024, 6, 1, 12, 0, 0, 0};

    pictures::PictureLibrary atChoice;
    std::ostringstream expected;
    director::RunHeadless(options, settings, expected, LoadAtTheChoice(atChoice));
    pictures::PictureLibrary between;
    std::ostringstream got;
    director::RunHeadless(options, settings, got, HeadlessPictureServices(between));

    // The run shows files at all, else it proves nothing.
    const std::string trace = got.str();
    std::size_t shown = 0;
    for (std::size_t at = trace.find("\"sceneState\":1,"); at != std::string::npos;
         at = trace.find("\"sceneState\":1,", at + 1)) {
        const std::size_t line = trace.find('\n', at);
        if (trace.substr(at, line - at).find("\"CurrentPicture\":-1,") != std::string::npos) ++shown;
    }
    EXPECT_GE(shown, 3u);
    EXPECT_TRUE(trace == expected.str()) << "the traces differ";
    EXPECT_TRUE(between.Canvas().pixels == atChoice.Canvas().pixels);
}

}  // namespace
}  // namespace shell
