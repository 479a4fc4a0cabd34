#pragma once

#include <string>

#include "pictures/picture_folder_listing.h"
#include "config/settings.h"
#include "director/picture_service.h"
#include "models/scene_stage.h"
#include "pictures/picture_library.h"

namespace shell {

// The picture directory's *.jpg files as a run sees them: listed once, on
// a picture thread from the start of the run, so the frame thread never
// waits for a folder; by the first picture choice, seconds later, a folder
// that answers has been read.
class PictureFiles {
public:
    // `wait`: kUntilDone (a run without a window) waits for the listing at
    // the first Count, so its frames never depend on the folder's speed.
    PictureFiles(const config::Settings& settings, pictures::DecodeWait wait);
    // How many files the choice may draw from: none until the listing has
    // ended, none for a directory that can't be read (said once on
    // stderr), and none while kMaxStuckPictureThreads reads of the folder
    // are given up and not yet returned (said once).
    int Count();
    const std::string& Path(int index) const { return listing_.Files()[static_cast<std::size_t>(index)]; }

private:
    pictures::PictureFolderListing listing_;
    pictures::DecodeWait wait_;
    bool saidProblem_ = false;
    bool saidStuck_ = false;
};

// Pictures for a drawn run (the saver window, the recorder): loaded into the
// stage's picture library, whose texture the stage makes when it draws. The
// window never waits for a decode (its load step waits for it in the frames
// that follow); the recorder waits for each, so that its frames don't depend
// on the machine's speed.
class StagePictures : public director::PictureService {
public:
    StagePictures(models::SceneStage& stage, const config::Settings& settings, pictures::DecodeWait wait);

    int ExternalFileCount() override { return files_.Count(); }
    // The file is decoded on another thread until FinishExternal.
    director::PictureLoad BeginExternal(int fileIndex) override;
    director::PictureLoad FinishExternal() override;
    bool PrepareTexture(int picture, int style, director::PictureMarkerCounts& markers) override;

private:
    models::SceneStage& stage_;
    PictureFiles files_;
    pictures::DecodeWait wait_;
};

// Pictures for a run without a window: external files are decoded into the
// library between the choice and the load, as the window decodes them, and
// reported alike; each texture is prepared and scanned as the window's is,
// so the scene steps the same, and nothing uploads it.
class LibraryPictures : public director::PictureService {
public:
    explicit LibraryPictures(const config::Settings& settings)
        : files_(settings, pictures::DecodeWait::kUntilDone) {}

    // The window's first picture (the scene's start selector) checked as the
    // window loads it. False when it failed (reported): the run ends as the
    // saver would.
    bool LoadFirstPicture();

    int ExternalFileCount() override { return files_.Count(); }
    director::PictureLoad BeginExternal(int fileIndex) override;
    director::PictureLoad FinishExternal() override;
    bool PrepareTexture(int picture, int style, director::PictureMarkerCounts& markers) override;

    const pictures::PictureLibrary& Library() const { return library_; }

private:
    pictures::PictureLibrary library_;
    PictureFiles files_;
};

}  // namespace shell
