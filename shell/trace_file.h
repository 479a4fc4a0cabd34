#pragma once

#include <memory>
#include <streambuf>
#include <ostream>
#include <string>

#include "director/scene_director.h"
#include "director/trace_writer.h"
#include "shell/queued_file_writer.h"

namespace shell {

// --trace FILE: one line of the scene's state per frame, for any run. Made
// and checked here for all of them. The lines are written by a thread of
// their own, so a file that stops taking them (a FIFO or pipe whose reader
// stalled, a hung share) never holds the frame.
class TraceFile {
public:
    TraceFile();
    ~TraceFile();

    // Opens (truncates) `path`; false with one line on stderr when it can't.
    bool Open(const std::string& path);

    // A run on the screen: each line is handed over as written (such a run
    // ends on input at any moment, and the file must be whole up to the
    // last frame), and the frame never waits for the file. Lines the file
    // hasn't taken are bounded: past kMaxQueuedBytes (a reader that has
    // stopped reading) the trace ends, said once, and the run with it. A
    // run without a window waits for its reader instead.
    void FlushEveryLine(bool flush);

    // Writes frame `frame`'s line. false once a write has failed or the
    // reader stalled (said once on stderr, naming the file): the run ends.
    bool Write(long long frame, const director::SceneDirector& director);

    // Writes what is left (on a screen, waiting kLiveCloseMilliseconds at
    // most); false as Write, or when the file didn't take it all.
    bool Close();

    static constexpr std::size_t kMaxQueuedBytes = std::size_t{4} * 1024 * 1024;
    static constexpr std::size_t kChunkBytes = 256 * 1024;
    static constexpr int kLiveCloseMilliseconds = 500;

private:
    // What the trace writer writes goes into the chunk being filled.
    class ChunkSink : public std::streambuf {
    public:
        explicit ChunkSink(std::string& chunk) : chunk_(chunk) {}

    protected:
        std::streamsize xsputn(const char* s, std::streamsize n) override;
        int_type overflow(int_type c) override;

    private:
        std::string& chunk_;
    };

    bool HandOver();
    bool Check(QueuedFileWriter::Status status);

    std::string path_;
    std::string chunk_;
    ChunkSink sink_{chunk_};
    std::ostream out_{&sink_};
    QueuedFileWriter file_{kMaxQueuedBytes};
    std::unique_ptr<director::TraceWriter> writer_;
    bool live_ = false;
    bool failed_ = false;
};

}  // namespace shell
