// Files made to keep a JPEG decoder busy: each must end, as a picture skipped
// or as one decoded from what there is, long before anyone would notice.
#include "pictures/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "jpeg_fixture.h"
#include "scratch_files.h"

namespace pictures {
namespace {

using Clock = std::chrono::steady_clock;

// Only a guard against a decode that hangs, not a claim about speed: every
// case here ends in milliseconds (the times are printed).
constexpr std::chrono::seconds kHangGuard{2};

constexpr std::uint64_t kGigabyte = std::uint64_t{1} << 30;

struct TimedDecode {
    JpegResult result;
    RgbImage corner;
    double milliseconds = 0;
    bool returned = false;
};

// Decodes on a thread of its own and waits no longer than the guard; a decode
// still running then is told to stop before the thread is joined.
TimedDecode DecodeWithinGuard(const std::string& path) {
    TimedDecode timed;
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    const Clock::time_point start = Clock::now();
    std::thread decoder([&] {
        JpegResult result = DecodeJpegCorner(path, 256, timed.corner, &stop);
        std::lock_guard<std::mutex> lock(mutex);
        timed.result = std::move(result);
        done = true;
        ended.notify_all();
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        timed.returned = ended.wait_for(lock, kHangGuard, [&] { return done; });
        timed.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    stop.store(true);
    decoder.join();
    return timed;
}

// The offset of the first marker after the entropy-coded data of the scan
// whose header starts at `sos`: the place between two scans.
std::size_t EndOfScan(const std::vector<unsigned char>& bytes, std::size_t sos) {
    const std::size_t data = sos + 2 + (std::size_t{bytes[sos + 2]} << 8 | bytes[sos + 3]);
    for (std::size_t i = data; i + 1 < bytes.size(); ++i) {
        const unsigned char next = bytes[i + 1];
        if (bytes[i] == 0xFF && next != 0x00 && (next < 0xD0 || next > 0xD7)) return i;
    }
    throw std::runtime_error("no marker after the scan");
}

std::vector<unsigned char> Inserted(std::vector<unsigned char> bytes, std::size_t at, std::size_t count,
                                    unsigned char value) {
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), count, value);
    return bytes;
}

// Comment segments of 20 bytes each, which a decoder reads and passes over
// between two scans for as long as they come.
std::vector<unsigned char> Comments(std::size_t bytes) {
    std::vector<unsigned char> comments;
    while (comments.size() + 20 <= bytes) {
        const unsigned char segment[4] = {0xFF, 0xFE, 0x00, 18};
        comments.insert(comments.end(), segment, segment + 4);
        comments.insert(comments.end(), 16, 'c');
    }
    return comments;
}

// Writes bytes with segments of the longest comment before offset `at`,
// covering holeBytes: only their 4-byte heads are written, their bodies are
// a hole, which a decoder steps over segment by segment without reading.
void WriteSparseComments(const std::string& path, const std::vector<unsigned char>& bytes, std::size_t at,
                         std::uint64_t holeBytes) {
    constexpr std::uint64_t kSegment = 2 + 0xFFFF;
    WriteWithHole(path, bytes, at, holeBytes / kSegment * kSegment);
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    static const unsigned char kHead[4] = {0xFF, 0xFE, 0xFF, 0xFF};
    for (std::uint64_t p = 0; p + kSegment <= holeBytes; p += kSegment) {
        ASSERT_EQ(pwrite(fd, kHead, 4, static_cast<off_t>(at + p)), 4);
    }
    close(fd);
}

// Appends comment segments to a file, 64 KB a millisecond up to 64 MB, as
// a writer that never ends would, until stopped.
class Grower {
public:
    explicit Grower(const std::string& path) : fd_(open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC)) {
        if (fd_ < 0) throw std::runtime_error("cannot open " + path);
        thread_ = std::thread([this] {
            const std::vector<unsigned char> chunk = Comments(64 * 1024);
            for (int i = 0; i < 1024 && !stop_.load(); ++i) {
                if (write(fd_, chunk.data(), chunk.size()) < 0) return;
                ++chunks_;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~Grower() {
        stop_.store(true);
        thread_.join();
        close(fd_);
    }
    Grower(const Grower&) = delete;
    Grower& operator=(const Grower&) = delete;
    int Chunks() const { return chunks_.load(); }

private:
    int fd_;
    std::atomic<bool> stop_{false};
    std::atomic<int> chunks_{0};
    std::thread thread_;
};

TEST(HostileJpeg, EachEndsAtOnceAsSkippedOrAsDecodedFromWhatThereIs) {
    JpegFixture fixture;
    fixture.width = 300;
    fixture.height = 300;
    fixture.colour = BlockColour;
    const std::vector<unsigned char> baseline = fixture.Bytes();
    fixture.progressive = true;
    const std::vector<unsigned char> progressive = fixture.Bytes();
    const std::size_t firstScan = FindMarker(baseline, 0xDA);
    const std::size_t betweenScans = EndOfScan(progressive, FindMarker(progressive, 0xDA));
    ASSERT_LT(betweenScans + 2, progressive.size());
    ASSERT_NE(progressive[betweenScans + 1], 0xD9) << "the fixture must have several scans";

    const std::string filler =
        "Corrupt JPEG data: more than " + std::to_string(kMaxFillerBytes) + " bytes of filler";
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        bool grows;  // a thread appends to the file while it is decoded
        JpegOutcome outcome;
        std::string message;  // for kDecoded: a truncated picture, decoded with warnings
    };
    const Case cases[] = {
        // Filler between markers, which libjpeg skips a byte at a time.
        {"8 MB of zero bytes before the first scan",
         [&](const std::string& p) { WriteBytes(p, Inserted(baseline, firstScan, 8 << 20, 0x00)); }, false,
         JpegOutcome::kRejected, filler},
        {"8 MB of 0xFF fill bytes before the first scan",
         [&](const std::string& p) { WriteBytes(p, Inserted(baseline, firstScan, 8 << 20, 0xFF)); }, false,
         JpegOutcome::kRejected, filler},
        {"a sparse hole of 8 GB before the first scan",
         [&](const std::string& p) { WriteWithHole(p, baseline, firstScan, 8 * kGigabyte); }, false,
         JpegOutcome::kRejected, filler},
        {"a sparse hole of 8 GB right after the start of image",
         [&](const std::string& p) { WriteWithHole(p, baseline, 2, 8 * kGigabyte); }, false,
         JpegOutcome::kRejected, filler},
        {"a sparse hole of 8 GB between the scans of a progressive picture",
         [&](const std::string& p) { WriteWithHole(p, progressive, betweenScans, 8 * kGigabyte); }, false,
         JpegOutcome::kRejected, filler},
        // A stuffed pair now and then starts every run of zeros anew, and
        // libjpeg skips the pairs as more filler.
        {"a sparse hole of 16 GB before the first scan, 0xFF 0x00 every 2 MB",
         [&](const std::string& p) { WriteWithHole(p, baseline, firstScan, 16 * kGigabyte, 2 << 20); }, false,
         JpegOutcome::kRejected, filler},
        {"a sparse hole of 8 GB between the scans, 0xFF 0x00 every 1 MB",
         [&](const std::string& p) { WriteWithHole(p, progressive, betweenScans, 8 * kGigabyte, 1 << 20); }, false,
         JpegOutcome::kRejected, filler},
        // Segments are markers, not filler: their number is bounded by bytes.
        {"24 MB of comments before the first scan",
         [&](const std::string& p) {
             const std::vector<unsigned char> comments = Comments(24 << 20);
             std::vector<unsigned char> bytes = baseline;
             bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(firstScan), comments.begin(), comments.end());
             WriteBytes(p, bytes);
         },
         false, JpegOutcome::kRejected,
         "Corrupt JPEG data: more than " + std::to_string(kMaxMarkerBytes) + " bytes before the first scan"},
        {"64 MB of sparse comment segments between the scans",
         [&](const std::string& p) { WriteSparseComments(p, progressive, betweenScans, 64 << 20); }, false,
         JpegOutcome::kRejected,
         "Corrupt JPEG data: more than " + std::to_string(kMaxMarkerBytes) + " bytes of skipped markers"},
        // Read no further than the size at open: the writer could go on for
        // ever. The 4 MB of comments there at the start keep the decoder
        // reading long enough to see the file grow.
        {"a progressive picture growing with comments after its first scan",
         [&](const std::string& p) {
             std::vector<unsigned char> bytes(progressive.begin(),
                                              progressive.begin() + static_cast<std::ptrdiff_t>(betweenScans));
             const std::vector<unsigned char> comments = Comments(4 << 20);
             bytes.insert(bytes.end(), comments.begin(), comments.end());
             WriteBytes(p, bytes);
         },
         true, JpegOutcome::kUnreadable, "The file grew while it was read"},
        // Truncated: libjpeg fills in what is missing, the picture is kept.
        {"a baseline picture cut in its scan",
         [&](const std::string& p) {
             WriteBytes(p, std::vector<unsigned char>(baseline.begin(), baseline.begin() + baseline.size() * 4 / 10));
         },
         false, JpegOutcome::kDecoded, ""},
        {"a progressive picture cut after its first scan",
         [&](const std::string& p) {
             WriteBytes(p, std::vector<unsigned char>(progressive.begin(),
                                                      progressive.begin() + static_cast<std::ptrdiff_t>(betweenScans)));
         },
         false, JpegOutcome::kDecoded, ""},
        // A million scans of ten bytes each, every one a pass over all blocks.
        {"a scan bomb", [](const std::string& p) { WriteBytes(p, EmptyScansJpeg(2048, 1000000)); }, false,
         JpegOutcome::kRejected, "Corrupt JPEG data: more than 64 scans"},
    };
    ScratchFiles files;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = files / "hostile.jpg";
        c.make(path);
        TimedDecode timed;
        if (c.grows) {
            Grower grower(path);
            timed = DecodeWithinGuard(path);
            EXPECT_LT(grower.Chunks(), 1024) << "the file stopped growing before the decode ended";
        } else {
            timed = DecodeWithinGuard(path);
        }
        std::printf("%-66s %8.2f ms\n", c.what, timed.milliseconds);
        if (!timed.returned) {
            ADD_FAILURE() << "still decoding after " << kHangGuard.count() << " s";
            continue;
        }
        EXPECT_EQ(timed.result.outcome, c.outcome) << timed.result.message;
        if (c.outcome == JpegOutcome::kDecoded) {
            EXPECT_GT(timed.result.warnings, 0);
            EXPECT_EQ(timed.corner.width, 256);
            EXPECT_EQ(timed.corner.height, 256);
        } else {
            EXPECT_EQ(timed.result.message, c.message);
            EXPECT_EQ(timed.corner.width, 0);
        }
        std::remove(path.c_str());
    }
}

// The filler bound must not touch a real picture: the longest run without an
// 0xFF byte in a file the decoder takes is the first progressive scan of a
// flat picture, two bits a block.
TEST(HostileJpeg, AFlatPictureIsNoFiller) {
    JpegFixture flat;
    flat.width = 4000;
    flat.height = 3000;
    flat.progressive = true;
    flat.colour = [](int, int) { return Rgb{200, 200, 200}; };
    ScratchFiles files;
    flat.Write(files / "flat.jpg");
    const TimedDecode timed = DecodeWithinGuard(files / "flat.jpg");
    ASSERT_TRUE(timed.returned);
    EXPECT_EQ(timed.result.outcome, JpegOutcome::kDecoded) << timed.result.message;
    EXPECT_EQ(timed.result.warnings, 0);
}

// A stop asked for while the decoder is at work ends it with kStopped,
// whatever it is doing: here walking the 64 empty scans of a large
// frame, which takes it about half a second unstopped.
TEST(HostileJpeg, AStopEndsADecodeAtWork) {
    ScratchFiles files;
    WriteBytes(files / "slow.jpg", EmptyScansJpeg(8192, kMaxScans));
    std::atomic<bool> stop{false};
    JpegResult result;
    Clock::time_point stopped;
    std::thread decoder([&] {
        RgbImage corner;
        result = DecodeJpegCorner(files / "slow.jpg", 256, corner, &stop);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    stopped = Clock::now();
    stop.store(true);
    decoder.join();
    const double afterStop = std::chrono::duration<double, std::milli>(Clock::now() - stopped).count();
    std::printf("ended %.2f ms after the stop\n", afterStop);
    EXPECT_EQ(result.outcome, JpegOutcome::kStopped);
    EXPECT_EQ(result.message, "Decoding stopped");
}

}  // namespace
}  // namespace pictures
