#include "pictures/jpeg_decoder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include <jpeglib.h>

namespace pictures {

namespace {

// Room for the decoder's own buffers beside the coefficients: a safety net
// under the size check, so no estimate error can let it take gigabytes.
constexpr std::size_t kWorkingBytes = std::size_t{64} * 1024 * 1024;

// libjpeg calls error_exit on a fatal error and must not return from it; the
// default one ends the process. Ours keeps the message and jumps back to the
// decoding frame.
struct ErrorManager {
    jpeg_error_mgr pub;  // first, so libjpeg's pointer to it is ours too
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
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

// Ends the decode as a fatal error of libjpeg's would, with `errors->message` set.
[[noreturn]] void GiveUp(j_common_ptr cinfo) {
    ErrorManager* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::longjmp(errors->back, 1);
}

void MonitorProgress(j_common_ptr cinfo) {
    const Progress* progress = reinterpret_cast<const Progress*>(cinfo->progress);
    char* message = reinterpret_cast<ErrorManager*>(cinfo->err)->message;
    if (progress->stop && progress->stop->load(std::memory_order_relaxed)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "Decoding stopped");
        GiveUp(cinfo);
    }
    if (!cinfo->is_decompressor) return;
    const int scan = reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number;
    if (scan > kMaxScans) {
        std::snprintf(message, JMSG_LENGTH_MAX, "Corrupt JPEG data: more than %d scans", kMaxScans);
        GiveUp(cinfo);
    }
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
// With headerOnly, stops after the header and the size check: kDecoded then
// means that the header promises a picture this decoder can take.
JpegOutcome DecodeStream(std::FILE* file, int maxSide, bool headerOnly, const std::atomic<bool>* stop,
                         JpegResult& result, std::vector<JSAMPLE>& row, RgbImage& image) {
    jpeg_decompress_struct cinfo;
    ErrorManager errors;
    Progress progress {};
    progress.pub.progress_monitor = MonitorProgress;
    progress.stop = stop;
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
        return JpegOutcome::kRejected;
    }

    jpeg_create_decompress(&cinfo);
    cinfo.progress = &progress.pub;
    cinfo.mem->max_memory_to_use = static_cast<long>(kMaxCoefficientBytes + kWorkingBytes);
    jpeg_stdio_src(&cinfo, file);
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
    if (headerOnly) {
        jpeg_destroy_decompress(&cinfo);
        return JpegOutcome::kDecoded;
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

JpegResult Decode(const std::string& path, int maxSide, bool headerOnly, const std::atomic<bool>* stop,
                  RgbImage& corner) {
    corner = RgbImage{};
    JpegResult result;
    // Without blocking: opening a FIFO for reading would wait for a writer.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.outcome = JpegOutcome::kUnreadable;
        result.message = "Cannot open file \"" + path + "\". " + std::strerror(errno);
        return result;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        result.outcome = JpegOutcome::kUnreadable;
        result.message = "Cannot open file \"" + path + "\". Not a regular file";
        return result;
    }
    std::FILE* file = fdopen(fd, "rb");
    if (!file) {
        const int error = errno;
        close(fd);
        result.outcome = JpegOutcome::kUnreadable;
        result.message = "Cannot open file \"" + path + "\". " + std::strerror(error);
        return result;
    }

    std::vector<JSAMPLE> row;
    RgbImage image;
    const JpegOutcome decoded = DecodeStream(file, std::max(maxSide, 1), headerOnly, stop, result, row, image);
    const int readError = std::ferror(file) ? (errno != 0 ? errno : EIO) : 0;
    std::fclose(file);
    if (readError != 0) {
        // libjpeg takes a failed read for the end of the data; it is the file's fault.
        result.outcome = JpegOutcome::kUnreadable;
        result.message = "Cannot read file \"" + path + "\". " + std::strerror(readError);
        return result;
    }
    result.outcome = decoded;
    if (decoded != JpegOutcome::kDecoded) return result;
    corner = std::move(image);
    return result;
}

}  // namespace

JpegResult DecodeJpegCorner(const std::string& path, int maxSide, RgbImage& corner,
                            const std::atomic<bool>* stop) {
    return Decode(path, maxSide, false, stop, corner);
}

JpegResult InspectJpeg(const std::string& path) {
    RgbImage none;
    return Decode(path, 1, true, nullptr, none);
}

}  // namespace pictures
