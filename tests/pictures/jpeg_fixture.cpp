#include "jpeg_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <jpeglib.h>

namespace pictures {

std::vector<unsigned char> JpegFixture::Bytes() const {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    const int components = kind == Kind::kGrey ? 1 : kind == Kind::kCmyk ? 4 : 3;
    cinfo.input_components = components;
    cinfo.in_color_space = kind == Kind::kGrey ? JCS_GRAYSCALE : kind == Kind::kCmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    // No chroma subsampling: block colours come back within a few levels.
    for (int c = 0; c < cinfo.num_components; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    if (progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * components);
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
    std::vector<unsigned char> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return bytes;
}

void JpegFixture::Write(const std::string& path) const { WriteBytes(path, Bytes()); }

Rgb BlockColour(int x, int y) {
    const int bx = x / 16;
    const int by = y / 16;
    return Rgb{static_cast<unsigned char>(40 + bx * 13), static_cast<unsigned char>(30 + by * 11),
               static_cast<unsigned char>(((bx + by) % 2) * 160 + 40)};
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::size_t FindMarker(const std::vector<unsigned char>& bytes, unsigned char code) {
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == code) return i;
    }
    return std::string::npos;
}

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
