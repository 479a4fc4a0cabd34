#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pictures/picture_thread.h"

namespace pictures {

// The "*.jpg" list of the picture folder (ListPictureFiles), read on a
// picture thread: the frame asks whether it is ready, as it asks after a
// decode, so a folder on a share that has stopped answering holds up no
// frame; until it answers there are no pictures of the user's.
class PictureFolderListing {
public:
    // Starts reading `directory`'s list; a listing under way is given up.
    void Start(std::string directory);
    bool Started() const { return started_; }

    // Whether the listing has ended, after waiting for its end when `wait`
    // (a run without a window, whose frames must not depend on how fast
    // the folder answers). false before Start.
    bool Ready(bool wait);

    // Once Ready: the files, full paths in ListPictureFiles' order (none when
    // the directory can't be read), and why it can't be (empty when it can).
    const std::vector<std::string>& Files() const { return files_; }
    const std::string& Problem() const { return problem_; }

private:
    struct State;
    std::shared_ptr<State> state_;
    PictureThread thread_;
    bool started_ = false;
    bool ready_ = false;
    std::vector<std::string> files_;
    std::string problem_;
};

}  // namespace pictures
