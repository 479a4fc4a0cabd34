/*
 * Writes one trace line a frame and remembers the first failure, so that the caller can end the
 * run. Open comes first, since it makes the writer that Write and Close need.
 */
#include "shell/trace_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/program_name.h"

namespace shell {

bool TraceFile::Open(const std::string& path) {
    path_ = path;
    file_.open(path, std::ios::out | std::ios::trunc);
    if (!file_) {
        std::fprintf(stderr, "%s: cannot write the trace file \"%s\": %s\n", platform::kProgramName, path.c_str(),
                     std::strerror(errno));
        return false;
    }
    writer_ = std::make_unique<director::TraceWriter>(file_);
    return true;
}

bool TraceFile::Write(long long frame, const director::SceneDirector& director) {
    // After a failure this returns false with no second message; with no writer there is nothing
    // to do, which counts as success.
    if (failed_ || !writer_) return !failed_;
    writer_->WriteFrame(frame, director.GetScene(), director.CountdownLine(), director.LastCues());
    // Flushing before the check lets a full disk show at this frame, not at a later one.
    if (flushEveryLine_) file_.flush();
    return Check();
}

bool TraceFile::Close() {
    if (failed_ || !writer_) return !failed_;
    file_.flush();
    return Check();
}

bool TraceFile::Check() {
    if (file_) return true;
    failed_ = true;
    std::fprintf(stderr, "%s: writing the trace file \"%s\" failed\n", platform::kProgramName, path_.c_str());
    return false;
}

}  // namespace shell
