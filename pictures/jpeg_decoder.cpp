#include "pictures/jpeg_decoder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>
// The marker reader's count of the bytes it has skipped looking for a marker.
#include <jpegint.h>

namespace pictures {

namespace {

// Room for the decoder's own buffers beside the coefficients: a safety net
// under the size check, so no estimate error can let it take gigabytes.
constexpr std::size_t kWorkingBytes = std::size_t{64} * 1024 * 1024;

// The file is read in chunks of this many bytes.
constexpr std::size_t kChunkBytes = 64 * 1024;

// libjpeg calls error_exit on a fatal error and must not return from it; the
// default one ends the process. Ours keeps the message and jumps back to the
// decoding frame. The outcome is the picture's fault unless the input says
// otherwise before it jumps.
struct ErrorManager {
    jpeg_error_mgr pub;  // first, so libjpeg's pointer to it is ours too
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
    JpegOutcome outcome = JpegOutcome::kRejected;
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
    ErrorManager* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->back, 1);
}

// Warnings (level -1: a truncated file, corrupt data it recovered from) are
// counted, never printed; trace messages (level >= 0) are dropped.
void EmitMessage(j_common_ptr cinfo, int level) {
    if (level < 0) ++cinfo->err->num_warnings;
}

void OutputMessage(j_common_ptr) {}

// The progress monitor with what it checks: libjpeg calls it between pieces
// of work, at least once a scan while it takes in a multi-scan file and once
// a row while it puts rows out. There the scans are counted and a caller's
// request to stop is seen.
struct Progress {
    jpeg_progress_mgr pub;  // first, so libjpeg's pointer to it is ours too
    const std::atomic<bool>* stop = nullptr;
};

// Ends the decode as a fatal error of libjpeg's would, with this outcome and message.
[[noreturn]] __attribute__((format(printf, 3, 4))) void GiveUp(j_common_ptr cinfo, JpegOutcome outcome,
                                                               const char* format, ...) {
    ErrorManager* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(errors->message, sizeof errors->message, format, args);
    va_end(args);
    errors->outcome = outcome;
    std::longjmp(errors->back, 1);
}

bool Stopped(const std::atomic<bool>* stop) { return stop && stop->load(std::memory_order_relaxed); }

void MonitorProgress(j_common_ptr cinfo) {
    const Progress* progress = reinterpret_cast<const Progress*>(cinfo->progress);
    if (Stopped(progress->stop)) GiveUp(cinfo, JpegOutcome::kStopped, "Decoding stopped");
    if (!cinfo->is_decompressor) return;
    const int scan = reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number;
    if (scan > kMaxScans) {
        GiveUp(cinfo, JpegOutcome::kRejected, "Corrupt JPEG data: more than %d scans", kMaxScans);
    }
}

// libjpeg's input: the file read in chunks, never past the size it had when
// it was opened, with the caller's stop and the filler bound checked at
// every chunk. libjpeg's own stdio source reads for as long as read() gives
// bytes and skips filler a byte at a time without a word to anyone.
struct FileSource {
    jpeg_source_mgr pub;  // first, so libjpeg's pointer to it is ours too
    int fd = -1;
    std::uint64_t budget = 0;  // the file's size at open, bytes
    std::uint64_t offset = 0;  // of the next byte to read
    const std::atomic<bool>* stop = nullptr;
    std::size_t sinceFf = 0;  // bytes since the last 0xFF
    std::size_t ffRun = 0;    // 0xFF bytes in a row
    std::uint64_t skipped = 0;  // bytes of marker segments passed over unread
    bool anyData = false;
    std::vector<JOCTET> buffer = std::vector<JOCTET>(kChunkBytes);
};

FileSource& SourceOf(j_decompress_ptr cinfo) { return *reinterpret_cast<FileSource*>(cinfo->src); }

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

// Counts the filler runs over bytes about to be handed to libjpeg.
void CheckFiller(j_decompress_ptr cinfo, FileSource& source, const JOCTET* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (bytes[i] == 0xFF) {
            source.sinceFf = 0;
            ++source.ffRun;
        } else {
            ++source.sinceFf;
            source.ffRun = 0;
        }
    }
    if (source.sinceFf > kMaxFillerBytes || source.ffRun > kMaxFillerBytes) {
        GiveUp(reinterpret_cast<j_common_ptr>(cinfo), JpegOutcome::kRejected,
               "Corrupt JPEG data: more than %zu bytes of filler", kMaxFillerBytes);
    }
}

// The bounds on what libjpeg passes over without a picture coming of it,
// whatever the bytes' values: the filler counts above see only runs, and a
// stuffed pair (0xFF 0x00) now and then in a hole starts a run anew, while
// libjpeg skips such a pair as one more byte of filler.
void CheckSkipped(j_decompress_ptr cinfo, const FileSource& source) {
    j_common_ptr common = reinterpret_cast<j_common_ptr>(cinfo);
    if (cinfo->marker != nullptr && cinfo->marker->discarded_bytes > kMaxFillerBytes) {
        GiveUp(common, JpegOutcome::kRejected, "Corrupt JPEG data: more than %zu bytes of filler", kMaxFillerBytes);
    }
    if (cinfo->input_scan_number == 0 && source.offset > kMaxMarkerBytes) {
        GiveUp(common, JpegOutcome::kRejected, "Corrupt JPEG data: more than %zu bytes before the first scan",
               kMaxMarkerBytes);
    }
    if (source.skipped > kMaxMarkerBytes) {
        GiveUp(common, JpegOutcome::kRejected, "Corrupt JPEG data: more than %zu bytes of skipped markers",
               kMaxMarkerBytes);
    }
}

boolean FillInput(j_decompress_ptr cinfo) {
    FileSource& source = SourceOf(cinfo);
    j_common_ptr common = reinterpret_cast<j_common_ptr>(cinfo);
    if (Stopped(source.stop)) GiveUp(common, JpegOutcome::kStopped, "Decoding stopped");
    CheckSkipped(cinfo, source);
    std::size_t got = 0;
    if (source.offset < source.budget) {
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::uint64_t>(kChunkBytes, source.budget - source.offset));
        ssize_t n;
        do {
            n = pread(source.fd, source.buffer.data(), want, static_cast<off_t>(source.offset));
        } while (n < 0 && errno == EINTR);
        if (n < 0) GiveUp(common, JpegOutcome::kUnreadable, "Cannot read: %s", std::strerror(errno));
        got = static_cast<std::size_t>(n);
    }
    if (got == 0) {
        // At the size it had when opened, or shorter now. A file that has
        // grown past it is being written: what was read may be the start of
        // anything, and reading on could last as long as the writer does.
        struct stat status {};
        if (fstat(source.fd, &status) == 0 && static_cast<std::uint64_t>(status.st_size) > source.budget) {
            GiveUp(common, JpegOutcome::kUnreadable, "The file grew while it was read");
        }
        if (!source.anyData) ERREXIT(cinfo, JERR_INPUT_EMPTY);
        // As libjpeg's own source does: a warning and an end-of-image marker,
        // so a truncated picture keeps what it has.
        WARNMS(cinfo, JWRN_JPEG_EOF);
        source.buffer[0] = 0xFF;
        source.buffer[1] = JPEG_EOI;
        got = 2;
    } else {
        source.anyData = true;
        source.offset += got;
        CheckFiller(cinfo, source, source.buffer.data(), got);
    }
    source.pub.next_input_byte = source.buffer.data();
    source.pub.bytes_in_buffer = got;
    return TRUE;
}

// Skips a marker segment's body (at most 65533 bytes) without reading it.
void SkipInput(j_decompress_ptr cinfo, long count) {
    if (count <= 0) return;
    FileSource& source = SourceOf(cinfo);
    const std::size_t skip = static_cast<std::size_t>(count);
    source.skipped += skip;
    if (skip <= source.pub.bytes_in_buffer) {
        source.pub.next_input_byte += skip;
        source.pub.bytes_in_buffer -= skip;
        return;
    }
    const std::uint64_t beyond = skip - source.pub.bytes_in_buffer;
    source.pub.bytes_in_buffer = 0;
    source.offset = std::min(source.budget, source.offset + beyond);
    CheckSkipped(cinfo, source);
}

std::uint64_t DivRoundUp(std::uint64_t a, std::uint64_t b) { return (a + b - 1) / b; }

// Bytes of the whole-picture coefficient buffer that a multi-scan file needs:
// every component's 8 x 8 blocks, padded to whole sampling units, 64
// coefficients of 2 bytes each.
std::uint64_t CoefficientBytes(const jpeg_decompress_struct& cinfo) {
    int maxH = 1;
    int maxV = 1;
    for (int c = 0; c < cinfo.num_components; ++c) {
        maxH = std::max(maxH, cinfo.comp_info[c].h_samp_factor);
        maxV = std::max(maxV, cinfo.comp_info[c].v_samp_factor);
    }
    std::uint64_t total = 0;
    for (int c = 0; c < cinfo.num_components; ++c) {
        const jpeg_component_info& comp = cinfo.comp_info[c];
        const std::uint64_t h = static_cast<std::uint64_t>(std::max(comp.h_samp_factor, 1));
        const std::uint64_t v = static_cast<std::uint64_t>(std::max(comp.v_samp_factor, 1));
        std::uint64_t blocksWide = DivRoundUp(std::uint64_t{cinfo.image_width} * h, std::uint64_t(maxH) * DCTSIZE);
        std::uint64_t blocksHigh = DivRoundUp(std::uint64_t{cinfo.image_height} * v, std::uint64_t(maxV) * DCTSIZE);
        blocksWide = DivRoundUp(blocksWide, h) * h;
        blocksHigh = DivRoundUp(blocksHigh, v) * v;
        total += blocksWide * blocksHigh * DCTSIZE2 * sizeof(JCOEF);
    }
    return total;
}

unsigned char Scale255(int a, int b) { return static_cast<unsigned char>((a * b + 127) / 255); }

// Adobe's CMYK files store the inks inverted (255 = no ink); others as they are.
Rgb CmykToRgb(const JSAMPLE* p, bool inverted) {
    int c = p[0], m = p[1], y = p[2], k = p[3];
    if (!inverted) {
        c = 255 - c;
        m = 255 - m;
        y = 255 - y;
        k = 255 - k;
    }
    return Rgb{Scale255(c, k), Scale255(m, k), Scale255(y, k)};
}

// The frame that setjmp returns to. Everything it changes after setjmp and
// still needs after a jump lives in its caller (result, row buffer, image);
// its own locals are libjpeg's structures, whose addresses libjpeg holds.
JpegOutcome DecodeStream(FileSource& source, int maxSide, JpegResult& result, std::vector<JSAMPLE>& row,
                         RgbImage& image) {
    jpeg_decompress_struct cinfo;
    ErrorManager errors;
    Progress progress {};
    progress.pub.progress_monitor = MonitorProgress;
    progress.stop = source.stop;
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = ErrorExit;
    errors.pub.emit_message = EmitMessage;
    errors.pub.output_message = OutputMessage;
    errors.message[0] = '\0';
    if (setjmp(errors.back)) {
        result.message = errors.message;
        result.warnings = static_cast<int>(errors.pub.num_warnings);
        jpeg_destroy_decompress(&cinfo);
        return errors.outcome;
    }

    jpeg_create_decompress(&cinfo);
    cinfo.progress = &progress.pub;
    cinfo.mem->max_memory_to_use = static_cast<long>(kMaxCoefficientBytes + kWorkingBytes);
    source.pub.init_source = InitSource;
    source.pub.fill_input_buffer = FillInput;
    source.pub.skip_input_data = SkipInput;
    source.pub.resync_to_restart = jpeg_resync_to_restart;
    source.pub.term_source = TermSource;
    source.pub.next_input_byte = nullptr;
    source.pub.bytes_in_buffer = 0;
    cinfo.src = &source.pub;
    jpeg_read_header(&cinfo, TRUE);
    result.width = static_cast<int>(cinfo.image_width);
    result.height = static_cast<int>(cinfo.image_height);

    if (jpeg_has_multiple_scans(&cinfo) && CoefficientBytes(cinfo) > kMaxCoefficientBytes) {
        std::snprintf(errors.message, sizeof errors.message,
                      "Picture too large to decode: %u x %u pixels in several scans",
                      cinfo.image_width, cinfo.image_height);
        result.message = errors.message;
        jpeg_destroy_decompress(&cinfo);
        return JpegOutcome::kTooLarge;
    }

    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&cinfo);

    if (cinfo.output_width > static_cast<JDIMENSION>(maxSide)) {
        JDIMENSION left = 0;
        JDIMENSION width = static_cast<JDIMENSION>(maxSide);
        jpeg_crop_scanline(&cinfo, &left, &width);
    }
    const int columns = std::min(static_cast<int>(cinfo.output_width), maxSide);
    const int rows = std::min(static_cast<int>(cinfo.output_height), maxSide);
    const int components = cinfo.output_components;
    row.resize(static_cast<std::size_t>(cinfo.output_width) * components);
    image.Resize(columns, rows, Rgb{0, 0, 0});
    const bool inverted = cinfo.saw_Adobe_marker != 0;

    while (static_cast<int>(cinfo.output_scanline) < rows) {
        const int y = static_cast<int>(cinfo.output_scanline);
        JSAMPROW rowPointer = row.data();
        if (jpeg_read_scanlines(&cinfo, &rowPointer, 1) != 1) break;
        unsigned char* out = image.pixels.data() + static_cast<std::size_t>(y) * columns * 3;
        for (int x = 0; x < columns; ++x, out += 3) {
            const JSAMPLE* in = row.data() + static_cast<std::size_t>(x) * components;
            const Rgb colour = cmyk ? CmykToRgb(in, inverted) : Rgb{in[0], in[1], in[2]};
            out[0] = colour.r;
            out[1] = colour.g;
            out[2] = colour.b;
        }
    }
    result.warnings = static_cast<int>(errors.pub.num_warnings);
    // The rows below the corner are never read; finishing would be an error.
    jpeg_abort_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return JpegOutcome::kDecoded;
}

JpegResult Decode(const std::string& path, int maxSide, const std::atomic<bool>* stop, RgbImage& corner) {
    corner = RgbImage{};
    JpegResult result;
    result.outcome = JpegOutcome::kUnreadable;
    // Without blocking: opening a FIFO for reading would wait for a writer.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        result.message = std::string("Cannot open: ") + std::strerror(errno);
        return result;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        result.message = "Not a regular file";
        return result;
    }
    FileSource source;
    source.fd = fd;
    source.budget = static_cast<std::uint64_t>(status.st_size);
    source.stop = stop;
    std::vector<JSAMPLE> row;
    RgbImage image;
    result.outcome = DecodeStream(source, std::max(maxSide, 1), result, row, image);
    close(fd);
    if (result.outcome == JpegOutcome::kDecoded) corner = std::move(image);
    return result;
}

}  // namespace

JpegResult DecodeJpegCorner(const std::string& path, int maxSide, RgbImage& corner,
                            const std::atomic<bool>* stop) {
    return Decode(path, maxSide, stop, corner);
}

}  // namespace pictures
