#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "director/scene_director.h"
#include "director/trace_writer.h"

namespace shell {

// --trace FILE: one line of the scene's state per frame, for any run. Made
// and checked here for all of them.
class TraceFile {
public:
    // Opens (truncates) `path`; false with one line on stderr when it can't.
    bool Open(const std::string& path);

    // Each line is flushed as written: a saver run ends on input at any
    // moment, and the file must be whole up to the last frame.
    void FlushEveryLine(bool flush) { flushEveryLine_ = flush; }

    // Writes frame `frame`'s line. false once a write has failed (said once
    // on stderr, naming the file): the run ends.
    bool Write(long long frame, const director::SceneDirector& director);

    // Flushes what is left; false as Write.
    bool Close();

private:
    bool Check();

    std::string path_;
    std::ofstream file_;
    std::unique_ptr<director::TraceWriter> writer_;
    bool flushEveryLine_ = false;
    bool failed_ = false;
};

}  // namespace shell
