// The pictures of a run without a window are decoded on another thread
// between the choice and the load, as the window decodes them. For the same
// files that must not change the run by a single frame: the trace is the
// one a load at the choice gives.
#include "shell/picture_services.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "director/scene_director.h"
#include "shell/headless_run.h"
#include "shell/picture_loading.h"
#include "shell/run_loop.h"
#include "shell/trace_file.h"
#include "tests/pictures/jpeg_fixture.h"
#include "tests/pictures/scratch_files.h"

namespace shell {
namespace {

// Every file decoded at once, in the frame of its choice; textures prepared
// as a run without a window prepares them, so the two libraries differ only
// in when the files are decoded.
class LoadAtTheChoice : public director::PictureService {
public:
    explicit LoadAtTheChoice(const config::Settings& settings) : files_(settings, pictures::DecodeWait::kUntilDone) {}
    int ExternalFileCount() override { return files_.Count(); }
    director::PictureLoad BeginExternal(int fileIndex) override {
        return ReportExternalPicture(library.LoadExternal(files_.Path(fileIndex)));
    }
    bool PrepareTexture(int picture, int style, director::PictureMarkerCounts& markers) override {
        std::string error;
        if (library.PrepareTexture(picture, style, error) == pictures::TexturePreparation::kFailed) return false;
        markers.markerPoints = library.Markers().markerPoints.count;
        markers.outlineVertices = pictures::OutlineVertexCount(library.Markers());
        return true;
    }
    pictures::PictureLibrary library;

private:
    PictureFiles files_;
};

class NoShow : public FrameShow {
public:
    bool PlayCue(const char*) override { return true; }
    bool Show(const director::SceneDirector&, long long) override { return true; }
};

std::string Trace(director::PictureService& pictures, const config::Settings& settings, const std::string& path) {
    HeadlessRun run;
    run.seed = 5;
    run.frames = 40000;
    run.clock = countdown::LocalTime{2024, 6, 1, 12, 0, 0, 0};
    director::SceneDirector director(pictures, settings, director::RunStart{run.seed});
    NoShow show;
    TraceFile trace;
    EXPECT_TRUE(trace.Open(path));
    RunLoop loop(director, show, &trace);
    RunFrames(loop, run);
    EXPECT_TRUE(trace.Close());
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PictureTrace, ADecodeBetweenChoiceAndLoadStepsAsALoadAtTheChoice) {
    pictures::ScratchFiles files;
    pictures::ScratchFiles folder;
    config::Settings settings;
    settings.usePics = true;
    settings.pictDelay = 5;
    settings.pictureDirectory = folder.Path();
    const struct {
        const char* name;
        int width, height;
        bool progressive;
    } pictures[] = {{"a", 300, 200, false}, {"b", 1600, 1200, true}, {"c", 90, 400, false}};
    for (const auto& p : pictures) {
        pictures::JpegFixture fixture;
        fixture.width = p.width;
        fixture.height = p.height;
        fixture.progressive = p.progressive;
        fixture.colour = pictures::BlockColour;
        // Many copies, so that most draws are files.
        for (int i = 0; i < 20; ++i) fixture.Write(folder / (std::string(p.name) + std::to_string(i) + ".jpg"));
    }

    LoadAtTheChoice atChoice(settings);
    const std::string expected = Trace(atChoice, settings, files / "expected");
    LibraryPictures between(settings);
    ASSERT_TRUE(between.LoadFirstPicture());
    const std::string trace = Trace(between, settings, files / "got");

    // The run shows files at all, else it proves nothing.
    std::size_t shown = 0;
    for (std::size_t at = trace.find("\"sceneState\":1,"); at != std::string::npos;
         at = trace.find("\"sceneState\":1,", at + 1)) {
        const std::size_t line = trace.find('\n', at);
        if (trace.substr(at, line - at).find("\"CurrentPicture\":-1,") != std::string::npos) ++shown;
    }
    EXPECT_GE(shown, 3u);
    EXPECT_TRUE(trace == expected) << "the traces differ";
    EXPECT_TRUE(between.Library().Canvas().pixels == atChoice.library.Canvas().pixels);
}

}  // namespace
}  // namespace shell
