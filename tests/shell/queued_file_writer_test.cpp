/*
 * Drives QueuedFileWriter against a plain file and against FIFOs whose reader is stalled, slow or
 * gone. Put queues a chunk, Finish waits a given time for the queue to drain, and both report
 * through the same Status, which stays at kStalled or kFailed once it gets there. The bound given
 * to the constructor limits what is queued; at that bound a writer made with kFail reports a
 * stall, while a default one makes the caller wait.
 */
#include "shell/queued_file_writer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "tests/pictures/scratch_files.h"

namespace shell {
namespace {

using Clock = std::chrono::steady_clock;
using Status = QueuedFileWriter::Status;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A FIFO with a reader that has opened it: the writer's open does not wait.
struct Fifo {
    // O_NONBLOCK lets this open return before there is a writer; a blocking open for reading would
    // wait for one here, on the same thread that has yet to open the other end.
    explicit Fifo(const std::string& at) : path(at) {
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
        reader = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        EXPECT_GE(reader, 0);
    }
    ~Fifo() {
        if (reader >= 0) close(reader);
    }
    std::string path;
    int reader = -1;
};

TEST(QueuedFileWriter, WritesEveryChunkInOrder) {
    pictures::ScratchFiles files;
    const std::string path = files / "out";
    std::string expected;
    {
        // About 290 KB of lines go through this 64 KB queue, so the order must hold while the
        // queue is emptied and refilled many times.
        QueuedFileWriter writer(64 * 1024);
        ASSERT_TRUE(writer.Open(path));
        for (int i = 0; i < 5000; ++i) {
            std::string chunk = "line " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 97), 'x') + "\n";
            // Copied before Put, which takes the text and leaves the chunk empty.
            expected += chunk;
            ASSERT_EQ(writer.Put(chunk), Status::kOk);
            EXPECT_TRUE(chunk.empty());
        }
        EXPECT_EQ(writer.Finish(std::chrono::milliseconds(-1)), Status::kOk);
        EXPECT_EQ(writer.Queued(), 0u);
    }
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), expected);
}

// The reader opened the FIFO and stopped reading: a live run goes on at its
// pace until the queue's bound, then is told, and neither Finish nor the
// writer's end waits for the reader.
TEST(QueuedFileWriter, AStalledReaderNeverHoldsTheCallerWhenItMustNotWait) {
    pictures::ScratchFiles files;
    Fifo fifo(files / "fifo");
    const std::size_t bound = 256 * 1024;
    const Clock::time_point start = Clock::now();
    {
        QueuedFileWriter writer(bound, QueuedFileWriter::WhenFull::kFail);
        ASSERT_TRUE(writer.Open(fifo.path));
        Status status = Status::kOk;
        std::size_t put = 0;
        // The cap of 64 bounds, 16 MiB, ends the loop for a writer that never stalls, so the test
        // fails at the status check instead of running on.
        while (status == Status::kOk && put < 64 * bound) {
            std::string chunk(2500, 'a');
            status = writer.Put(chunk);
            put += 2500;
        }
        EXPECT_EQ(status, Status::kStalled);
        // The pipe's own buffer and the queue hold it; no more.
        EXPECT_LT(put, bound + 2 * 1024 * 1024);
        std::string more(10, 'b');
        // Ten bytes are refused as well: a stall is final, not a matter of whether the next chunk
        // would fit.
        EXPECT_EQ(writer.Put(more), Status::kStalled);
        EXPECT_EQ(writer.Finish(std::chrono::milliseconds(50)), Status::kStalled);
    }
    // Measured after the block closes, so the time includes the writer's destructor.
    EXPECT_LT(SecondsSince(start), 1.0);
}

TEST(QueuedFileWriter, FinishRunningOutOfTimeIsAStall) {
    pictures::ScratchFiles files;
    Fifo fifo(files / "fifo");
    const Clock::time_point start = Clock::now();
    {
        // The queue has room for the whole 1 MiB chunk, so Put succeeds and the stall can only
        // come from Finish running out its 100 ms.
        QueuedFileWriter writer(8 * 1024 * 1024, QueuedFileWriter::WhenFull::kFail);
        ASSERT_TRUE(writer.Open(fifo.path));
        std::string chunk(1024 * 1024, 'a');  // more than the pipe takes
        ASSERT_EQ(writer.Put(chunk), Status::kOk);
        EXPECT_EQ(writer.Finish(std::chrono::milliseconds(100)), Status::kStalled);
        std::string more(10, 'b');
        EXPECT_EQ(writer.Put(more), Status::kStalled);
    }
    EXPECT_LT(SecondsSince(start), 1.0);
}

// A run without a window waits for a slow reader and loses nothing.
TEST(QueuedFileWriter, ASlowReaderIsWaitedForWhenTheCallerMayWait) {
    pictures::ScratchFiles files;
    Fifo fifo(files / "fifo");
    const std::size_t total = 4 * 1024 * 1024;
    std::size_t read = 0;
    std::thread reader([&] {
        char buffer[16 * 1024];
        while (read < total) {
            const ssize_t n = ::read(fifo.reader, buffer, sizeof buffer);
            if (n > 0) {
                // A result of 0 means nobody has the FIFO open for writing, as before the writer's
                // Open; EAGAIN means it is open but empty. Both are worth another try.
                read += static_cast<std::size_t>(n);
            } else if (n == 0 || errno == EAGAIN) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            } else {
                break;
            }
        }
    });
    {
        QueuedFileWriter writer(64 * 1024);
        ASSERT_TRUE(writer.Open(fifo.path));
        // 4 MiB in 4 KiB chunks is 64 times the bound, so Put has to wait for the reader again and
        // again.
        for (std::size_t put = 0; put < total; put += 4096) {
            std::string chunk(4096, 'c');
            ASSERT_EQ(writer.Put(chunk), Status::kOk);
            EXPECT_LE(writer.Queued(), 64u * 1024);
        }
        EXPECT_EQ(writer.Finish(std::chrono::milliseconds(-1)), Status::kOk);
    }
    // The join must come before the check: read is a plain variable that the other thread writes.
    reader.join();
    EXPECT_EQ(read, total);
}

TEST(QueuedFileWriter, AFailedWriteIsReportedWithItsError) {
    // By default SIGPIPE would kill the test process at the first write without a reader; ignored,
    // the write fails with EPIPE instead.
    std::signal(SIGPIPE, SIG_IGN);
    pictures::ScratchFiles files;
    Fifo fifo(files / "fifo");
    QueuedFileWriter writer(1024 * 1024);
    ASSERT_TRUE(writer.Open(fifo.path));
    // Closed only after the writer's Open, which needs a reader at the other end. The -1 below
    // keeps the destructor from closing the descriptor a second time.
    close(fifo.reader);
    fifo.reader = -1;
    std::string chunk(100, 'd');
    writer.Put(chunk);
    EXPECT_EQ(writer.Finish(std::chrono::milliseconds(-1)), Status::kFailed);
    EXPECT_EQ(writer.Error(), EPIPE);
    std::string more(10, 'e');
    EXPECT_EQ(writer.Put(more), Status::kFailed);
}

TEST(QueuedFileWriter, AFileThatCantBeOpenedSaysSo) {
    QueuedFileWriter writer(1024);
    EXPECT_FALSE(writer.Open("/nonexistent-dir/trace"));
    // The reason is passed in errno, so it has to be read before another call can change it.
    EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace shell
