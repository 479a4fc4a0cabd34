/*
 * Formats trace lines into a memory chunk and hands the chunk to a queued writer, whose own thread
 * does the file output. Open must succeed before Write produces anything; each Write then formats
 * one frame through the stream and sink into the chunk, and Close hands over the rest. Every
 * hand-over ends in Check, which latches the first failure.
 */
#include "shell/trace_file.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/printable_text.h"
#include "platform/program_name.h"

namespace shell {

std::streamsize TraceFile::ChunkSink::xsputn(const char* s, std::streamsize n) {
    chunk_.append(s, static_cast<std::size_t>(n));
    return n;
}

TraceFile::ChunkSink::int_type TraceFile::ChunkSink::overflow(int_type c) {
    // No put area is ever set, so single characters arrive here; for eof nothing is stored and a
    // non-eof value still reports success.
    if (!traits_type::eq_int_type(c, traits_type::eof())) chunk_.push_back(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
}

// The extra 8192 bytes leave room for the line that crosses the threshold: at 262143 bytes nothing
// is handed over yet, and the next line still has 8193 bytes before the string must grow.
TraceFile::TraceFile() { chunk_.reserve(kChunkBytes + 8192); }

TraceFile::~TraceFile() = default;

bool TraceFile::Open(const std::string& path) {
    path_ = path;
    if (!file_.Open(path)) {
        std::fprintf(stderr, "%s: cannot write the trace file \"%s\": %s\n", platform::kProgramName, platform::PrintableText(path).c_str(),
                     std::strerror(errno));
        return false;
    }
    writer_ = std::make_unique<director::TraceWriter>(out_);
    return true;
}

void TraceFile::FlushEveryLine(bool flush) {
    live_ = flush;
    file_.SetWhenFull(flush ? QueuedFileWriter::WhenFull::kFail : QueuedFileWriter::WhenFull::kWait);
}

bool TraceFile::Write(long long frame, const director::SceneDirector& director) {
    // Without an opened trace this is true, so an untraced run carries on; after a failure it
    // stays false.
    if (failed_ || !writer_) return !failed_;
    writer_->WriteFrame(frame, director.GetScene(), director.CountdownLine(), director.LastCues());
    if (live_ || chunk_.size() >= kChunkBytes) return HandOver();
    return true;
}

bool TraceFile::Close() {
    if (failed_ || !writer_) return !failed_;
    if (!HandOver()) return false;
    const std::chrono::milliseconds limit(live_ ? kLiveCloseMilliseconds : -1);
    return Check(file_.Finish(limit));
}

bool TraceFile::HandOver() {
    // Even with nothing to hand over, an earlier chunk's failure has to surface here.
    if (chunk_.empty()) return Check(QueuedFileWriter::Status::kOk);
    const QueuedFileWriter::Status status = file_.Put(chunk_);
    chunk_.reserve(kChunkBytes + 8192);
    return Check(status);
}

bool TraceFile::Check(QueuedFileWriter::Status status) {
    // A failed write shows on a frame after it, since the file is written
    // on its own thread.
    if (status == QueuedFileWriter::Status::kOk) status = file_.CurrentStatus();
    if (status == QueuedFileWriter::Status::kOk) return true;
    // Latched before reporting, so later Write and Close calls return early and the message is
    // printed once.
    failed_ = true;
    if (status == QueuedFileWriter::Status::kFailed) {
        std::fprintf(stderr, "%s: writing the trace file \"%s\" failed: %s\n", platform::kProgramName, platform::PrintableText(path_).c_str(),
                     std::strerror(file_.Error()));
    } else {
        std::fprintf(stderr, "%s: the trace file \"%s\" is no longer being read; the trace ends cut short\n",
                     platform::kProgramName, platform::PrintableText(path_).c_str());
    }
    return false;
}

}  // namespace shell
