/*
 * Encodes JPEG files in memory with libjpeg, or lays one out by hand, and writes them to disk.
 * JpegFixture::Bytes gives an intact file; a test can look up an offset in it with FindMarker,
 * change the bytes there and hand them to WriteBytes or WriteWithHole. EmptyScansJpeg needs no
 * encoder, because its scans hold no coded data. The functions share no state. Failed writes and a
 * missing frame header throw std::runtime_error, while a marker that isn't found is reported as
 * npos.
 */
#include "jpeg_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

#include <jpeglib.h>

namespace pictures {

// Asks colour for one pixel at a time, row by row from the top, so only one row is held unencoded
// here. Errors inside libjpeg, such as a width of 0, go to its standard handler, which prints a
// message and exits the process instead of throwing.
std::vector<unsigned char> JpegFixture::Bytes() const {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    // A null buffer makes jpeg_mem_dest allocate with malloc and grow as needed. The pointer and
    // size are final only after jpeg_finish_compress.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    const int components = kind == Kind::kGrey ? 1 : kind == Kind::kCmyk ? 4 : 3;
    cinfo.input_components = components;
    cinfo.in_color_space = kind == Kind::kGrey ? JCS_GRAYSCALE : kind == Kind::kCmyk ? JCS_CMYK : JCS_RGB;
    // The defaults depend on in_color_space, so that is set first. They also reset quality,
    // sampling and scan script, so those changes must come after.
    jpeg_set_defaults(&cinfo);
    // Quality 100 brings the quantisation steps down to 1, which leaves little more than rounding
    // loss.
    jpeg_set_quality(&cinfo, 100, TRUE);
    // No chroma subsampling: block colours come back within a few levels.
    for (int c = 0; c < cinfo.num_components; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    // Replaces the single scan by a script of several, which gives tests a place between two scans
    // to insert data.
    if (progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * components);
    // jpeg_write_scanlines advances next_scanline, so the loop needs no counter of its own.
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < width; ++x) {
            const Rgb c = colour(x, y);
            JSAMPLE* p = row.data() + static_cast<std::size_t>(x) * components;
            p[0] = c.r;
            if (components >= 3) {
                p[1] = c.g;
                p[2] = c.b;
            }
            if (components == 4) p[3] = 255;
        }
        JSAMPROW rowPointer = row.data();
        jpeg_write_scanlines(&cinfo, &rowPointer, 1);
    }
    jpeg_finish_compress(&cinfo);
    // Copied before the free below: destroying the compressor does not release the malloc'ed
    // output buffer.
    std::vector<unsigned char> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return bytes;
}

void JpegFixture::Write(const std::string& path) const { WriteBytes(path, Bytes()); }

// Pixel (100, 40) lies in block (6, 2) and gets red 40 + 78 = 118, green 30 + 22 = 52 and blue 40,
// as 6 + 2 is even. Values above 255 wrap: from x = 272, block 17, red is 261, stored as 5.
Rgb BlockColour(int x, int y) {
    const int bx = x / 16;
    const int by = y / 16;
    return Rgb{static_cast<unsigned char>(40 + bx * 13), static_cast<unsigned char>(30 + by * 11),
               static_cast<unsigned char>(((bx + by) % 2) * 160 + 40)};
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Stream errors are sticky, so this one check covers a failed open as well as a failed write.
    if (!out) throw std::runtime_error("cannot write " + path);
}

void WriteWithHole(const std::string& path, const std::vector<unsigned char>& bytes, std::size_t at,
                   std::uint64_t holeBytes, std::uint64_t pairEvery) {
    if (at > bytes.size()) throw std::runtime_error("hole past the end of " + path);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot create " + path);
    const auto writeAll = [fd](const unsigned char* data, std::size_t size) {
        // write may take fewer bytes than asked, so the rest is retried. A return of 0 counts as
        // failure, which keeps the loop from spinning.
        while (size > 0) {
            const ssize_t n = write(fd, data, size);
            if (n <= 0) return false;
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    };
    const auto writePairs = [&] {
        static const unsigned char kPair[2] = {0xFF, 0x00};
        // The first pair lies pairEvery bytes into the hole, and a pair must fit in it whole: a
        // hole of 10 bytes with pairEvery 4 gets pairs at 4 and 8. The test for 0 also prevents an
        // endless loop with a step of 0.
        for (std::uint64_t p = pairEvery; pairEvery > 0 && p + 2 <= holeBytes; p += pairEvery) {
            if (pwrite(fd, kPair, 2, static_cast<off_t>(at + p)) != 2) return false;
        }
        return true;
    };
    // ftruncate matters when `at` equals the size: nothing is written after the seek then, and a
    // seek alone doesn't lengthen a file.
    const bool written = writeAll(bytes.data(), at) && writePairs() &&
                         lseek(fd, static_cast<off_t>(at + holeBytes), SEEK_SET) >= 0 &&
                         writeAll(bytes.data() + at, bytes.size() - at) &&
                         ftruncate(fd, static_cast<off_t>(bytes.size() + holeBytes)) == 0;
    close(fd);
    if (!written) throw std::runtime_error("cannot write " + path);
}

// Compares byte pairs without parsing segments, so a match inside a segment's payload counts too.
// Writing the bound as i + 1 keeps an empty vector from wrapping around.
std::size_t FindMarker(const std::vector<unsigned char>& bytes, unsigned char code, std::size_t from) {
    for (std::size_t i = from; i + 1 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == code) return i;
    }
    return std::string::npos;
}

// The fixed parts take 108 bytes, so a million scans make 10,000,108 bytes. The side is stored in
// 16 bits and must fit them.
std::vector<unsigned char> EmptyScansJpeg(unsigned side, int scans) {
    std::vector<unsigned char> bytes = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00};
    bytes.insert(bytes.end(), 64, 0x01);  // a quantisation table of ones
    const unsigned char frame[] = {0xFF, 0xC2, 0x00, 0x0B, 0x08,
                                   static_cast<unsigned char>(side >> 8), static_cast<unsigned char>(side),
                                   static_cast<unsigned char>(side >> 8), static_cast<unsigned char>(side),
                                   0x01, 0x01, 0x11, 0x00};
    bytes.insert(bytes.end(), std::begin(frame), std::end(frame));
    // A DC Huffman table with one code of length 1, for category 0.
    const unsigned char table[] = {0xFF, 0xC4, 0x00, 0x14, 0x00, 0x01};
    bytes.insert(bytes.end(), std::begin(table), std::end(table));
    // Fifteen zero counts for the longer codes, then the single symbol 0. With the 2 length bytes,
    // the table id and the first count that makes 20, the 0x14 above.
    bytes.insert(bytes.end(), 16, 0x00);
    // One component, coefficients 0 to 0, low bit position 1. The next marker follows at once, so
    // the scan has no coded data.
    const unsigned char scan[] = {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x00, 0x01};
    for (int i = 0; i < scans; ++i) bytes.insert(bytes.end(), std::begin(scan), std::end(scan));
    bytes.push_back(0xFF);
    bytes.push_back(0xD9);
    return bytes;
}

// Changes only the header, so the coded data still describes the old size. SOF0 is looked for
// first, then SOF2. Sizes are cut to 16 bits: 70000 would be stored as 4464.
void PatchFrameSize(std::vector<unsigned char>& bytes, unsigned width, unsigned height) {
    std::size_t at = FindMarker(bytes, 0xC0);
    if (at == std::string::npos) at = FindMarker(bytes, 0xC2);
    if (at == std::string::npos || at + 9 > bytes.size()) throw std::runtime_error("no frame header");
    // FF Cn, length (2), precision (1), height (2), width (2), big-endian.
    bytes[at + 5] = static_cast<unsigned char>(height >> 8);
    bytes[at + 6] = static_cast<unsigned char>(height);
    bytes[at + 7] = static_cast<unsigned char>(width >> 8);
    bytes[at + 8] = static_cast<unsigned char>(width);
}

}  // namespace pictures
