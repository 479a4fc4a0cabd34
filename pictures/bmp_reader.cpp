/*
 * Turns the bytes of a Windows bitmap held in memory into palette indices or RGB pixels, with rows
 * running from the top. Both public decoders start with ReadBmpHeader, which refuses unsupported
 * or inconsistent headers, and the later steps rely on the limits it has checked. Paletted pixels
 * go through DecodeIndices, which has a plain and a run-length branch, while 24-bit pixels are
 * copied in DecodeBmp itself. Failure is a false return with a reason in the error string.
 */
#include "pictures/bmp_reader.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "resources/little_endian.h"

namespace pictures {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
// BITMAPINFOHEADER and its longer successors (with colour masks, V4, V5); the
// fields read here sit at the same places in all of them.
constexpr std::uint32_t kInfoSizes[] = {40, 52, 56, 108, 124};
// Bigger pictures are refused rather than allocated: user files pass through here.
constexpr std::int64_t kMaxDimension = 16384;
// Both limits apply: 16384 by 4096 is exactly this many pixels and passes, while 16384 by 4097
// does not.
constexpr std::int64_t kMaxPixels = 64ll * 1024 * 1024;

using resources::Read16;
using resources::Read32;

bool Fail(std::string& error, const char* reason) {
    error = reason;
    return false;
}

// Meant for a header that passed ReadBmpHeader, whose size limit keeps the negation from
// overflowing.
int Rows(const BmpHeader& header) {
    return header.height < 0 ? -header.height : header.height;
}

bool IsPaletted(const BmpHeader& header) { return header.bitsPerPixel <= 8; }

// Index rows from the top; the stored row r maps to picture row r for
// top-down pictures and to height - 1 - r for bottom-up ones.
int PictureRow(const BmpHeader& header, int storedRow) {
    return header.height < 0 ? storedRow : Rows(header) - 1 - storedRow;
}

// Finds where the pixel bytes start and how many may be read. The length is the rest of the file,
// unless a run-length picture states its own size. An offset equal to the file size passes with
// length 0 and fails later as truncated.
bool PixelSpan(const BmpHeader& header, std::size_t size, std::size_t& begin,
               std::size_t& length, std::string& error) {
    if (header.pixelOffset > size) {
        return Fail(error, "pixel data offset lies beyond the end of the file");
    }
    begin = header.pixelOffset;
    length = size - begin;
    if (header.compression == kBiRle8) {
        if (header.imageSize > length) {
            return Fail(error, "run-length data is truncated");
        }
        // A stated size of 0 means unknown, so the decoder may read to the end of the file and
        // stops at the end mark.
        if (header.imageSize != 0) {
            length = header.imageSize;
        }
    }
    return true;
}

// Takes 1, 4 or 8 bits per pixel; 24 would make perByte zero and the division below invalid. The
// caller sizes indices to width times rows beforehand.
bool DecodeUncompressedIndices(const BmpHeader& header, const unsigned char* pixelData,
                               std::size_t length, std::vector<unsigned char>& indices,
                               std::string& error) {
    const int width = header.width;
    const int rows = Rows(header);
    // Stored rows are padded to whole 32-bit words. Five pixels at 4 bits make 20 bits, and (20 +
    // 31) / 32 * 4 gives 4 bytes.
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * header.bitsPerPixel + 31) / 32 * 4;
    if (stride * static_cast<std::uint64_t>(rows) > length) {
        return Fail(error, "pixel data is truncated");
    }
    const int bits = header.bitsPerPixel;
    const int perByte = 8 / bits;
    const unsigned mask = (1u << bits) - 1u;
    for (int stored = 0; stored < rows; ++stored) {
        const unsigned char* row = pixelData + stride * static_cast<std::uint64_t>(stored);
        unsigned char* out = indices.data() + static_cast<std::size_t>(PictureRow(header, stored)) * width;
        for (int x = 0; x < width; ++x) {
            const unsigned char byte = row[x / perByte];
            // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 and x = 1
            // by 0; at 1 bit, x = 10 reads byte 1 shifted by 5.
            const int shift = 8 - bits * (x % perByte + 1);
            out[x] = static_cast<unsigned char>((byte >> shift) & mask);
        }
    }
    return true;
}

// Reads byte pairs: a non-zero first byte repeats the second that many times, and a zero makes the
// second a command. The bytes 3 7 0 0 0 1 write three pixels of index 7, step to the next row and
// end the picture.
bool DecodeRle8Indices(const BmpHeader& header, const unsigned char* rle, std::size_t length,
                       std::vector<unsigned char>& indices, std::string& error) {
    const int width = header.width;
    const int rows = Rows(header);
    std::size_t pos = 0;
    int x = 0;
    int stored = 0;  // row counted from the bottom, as the data runs
    // Does no bounds check of its own, so each run is checked against the row and the picture
    // before its first put.
    auto put = [&](unsigned char index) {
        indices[static_cast<std::size_t>(PictureRow(header, stored)) * width + x] = index;
        ++x;
    };
    while (true) {
        if (pos + 2 > length) {
            return Fail(error, "run-length data ends without an end-of-bitmap mark");
        }
        const int count = rle[pos];
        const unsigned char value = rle[pos + 1];
        pos += 2;
        if (count > 0) {
            // An end-of-line mark after the last row leaves stored equal to rows. That is accepted
            // as long as no pixels follow.
            if (stored >= rows) {
                return Fail(error, "run-length data runs past the last row");
            }
            // Runs do not wrap: with width 10 and x at 7, a count of 3 fits and 4 is refused.
            if (count > width - x) {
                return Fail(error, "run-length run overflows its row");
            }
            for (int i = 0; i < count; ++i) put(value);
            continue;
        }
        switch (value) {
            case 0:  // end of line
                x = 0;
                ++stored;
                break;
            case 1:  // end of bitmap
                // Bytes after the mark are ignored, and rows not reached keep the index they were
                // filled with.
                return true;
            case 2: {  // delta: move right and up (towards later stored rows)
                if (pos + 2 > length) {
                    return Fail(error, "run-length delta is truncated");
                }
                const int dx = rle[pos];
                const int dy = rle[pos + 1];
                pos += 2;
                // Landing exactly on the right edge or just past the last row is allowed, because
                // the checks before each run refuse any pixels there.
                if (dx > width - x || dy > rows - stored) {
                    return Fail(error, "run-length delta moves outside the picture");
                }
                x += dx;
                stored += dy;
                break;
            }
            default: {  // absolute run of `value` indices, padded to a 16-bit boundary
                const int n = value;
                // Three literal indices take four bytes, 3 + (3 & 1). Only the three are written,
                // but pos must skip the padding too or the next pair would be read one byte off.
                const std::size_t padded = static_cast<std::size_t>(n + (n & 1));
                if (pos + padded > length) {
                    return Fail(error, "run-length literal run is truncated");
                }
                if (stored >= rows) {
                    return Fail(error, "run-length data runs past the last row");
                }
                if (n > width - x) {
                    return Fail(error, "run-length literal run overflows its row");
                }
                for (int i = 0; i < n; ++i) put(rle[pos + static_cast<std::size_t>(i)]);
                pos += padded;
                break;
            }
        }
    }
}

// Decodes by compression and then checks the result against the palette. On failure indices may
// hold a partly decoded picture.
bool DecodeIndices(const unsigned char* data, std::size_t size, const BmpHeader& header,
                   std::vector<unsigned char>& indices, std::string& error) {
    std::size_t begin = 0;
    std::size_t length = 0;
    if (!PixelSpan(header, size, begin, length, error)) return false;
    // Run-length data can skip pixels with deltas and early line ends; those keep index 0.
    indices.assign(static_cast<std::size_t>(header.width) * Rows(header), 0);
    const bool ok = header.compression == kBiRle8
                        ? DecodeRle8Indices(header, data + begin, length, indices, error)
                        : DecodeUncompressedIndices(header, data + begin, length, indices, error);
    if (!ok) return false;
    const std::size_t colours = header.palette.size();
    // A table may be shorter than the bit depth allows: with 16 colours, index 16 is refused.
    // After this check callers can look up the palette without testing each index.
    if (std::any_of(indices.begin(), indices.end(),
                    [colours](unsigned char i) { return i >= colours; })) {
        return Fail(error, "a pixel names a colour beyond the colour table");
    }
    return true;
}

}  // namespace

// Coordinates outside the image read as white instead of failing.
Rgb RgbImage::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Rgb{255, 255, 255};
    // Three bytes a pixel with no row padding: in an image 4 wide, (1, 2) starts at byte (2 * 4 +
    // 1) * 3 = 27.
    const unsigned char* p = pixels.data() + (static_cast<std::size_t>(y) * width + x) * 3;
    return Rgb{p[0], p[1], p[2]};
}

// Writes outside the image are ignored, so callers may draw across its edges.
void RgbImage::SetPixel(int x, int y, Rgb colour) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    unsigned char* p = pixels.data() + (static_cast<std::size_t>(y) * width + x) * 3;
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
}

// Old pixels are not kept: the whole image takes the fill colour. Negative sizes become 0 and
// leave an empty image.
void RgbImage::Resize(int newWidth, int newHeight, Rgb fill) {
    width = std::max(newWidth, 0);
    height = std::max(newHeight, 0);
    pixels.resize(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = fill.r;
        pixels[i + 1] = fill.g;
        pixels[i + 2] = fill.b;
    }
}

// Checks run from the outside in, so each field is read only once the bytes holding it are known
// to exist. On failure the header may be partly filled, but its palette is still empty.
bool ReadBmpHeader(const unsigned char* data, std::size_t size, BmpHeader& header,
                   std::string& error) {
    header = BmpHeader{};
    // 18 bytes reach just past infoSize, which tells how much more must be present.
    if (data == nullptr || size < kFileHeaderSize + 4) {
        return Fail(error, "file is too short for a bitmap header");
    }
    if (data[0] != 'B' || data[1] != 'M') {
        return Fail(error, "not a bitmap: the file does not start with \"BM\"");
    }
    header.fileSize = Read32(data + 2);
    header.pixelOffset = Read32(data + 10);
    header.infoSize = Read32(data + 14);
    if (header.infoSize == kCoreHeaderSize) {
        return Fail(error, "OS/2 core bitmap headers are not supported");
    }
    if (std::find(std::begin(kInfoSizes), std::end(kInfoSizes), header.infoSize) ==
        std::end(kInfoSizes)) {
        return Fail(error, "unknown bitmap info header size");
    }
    if (size < kFileHeaderSize + header.infoSize) {
        return Fail(error, "bitmap info header is truncated");
    }
    const unsigned char* info = data + kFileHeaderSize;
    // Width and height are signed; a negative height marks a picture stored from the top down.
    header.width = static_cast<std::int32_t>(Read32(info + 4));
    header.height = static_cast<std::int32_t>(Read32(info + 8));
    header.planes = Read16(info + 12);
    header.bitsPerPixel = Read16(info + 14);
    header.compression = Read32(info + 16);
    header.imageSize = Read32(info + 20);
    header.coloursUsed = Read32(info + 32);
    header.coloursImportant = Read32(info + 36);

    // Widened before negating, because the lowest 32-bit value has no positive counterpart in 32
    // bits.
    const std::int64_t rows = header.height < 0 ? -static_cast<std::int64_t>(header.height) : header.height;
    if (header.width <= 0 || rows == 0) {
        return Fail(error, "bitmap has no pixels");
    }
    if (header.width > kMaxDimension || rows > kMaxDimension ||
        static_cast<std::int64_t>(header.width) * rows > kMaxPixels) {
        return Fail(error, "bitmap is too large");
    }
    if (header.planes != 1) {
        return Fail(error, "bitmap must have one plane");
    }
    switch (header.bitsPerPixel) {
        case 1: case 4: case 8: case 24: break;
        default: return Fail(error, "unsupported bits per pixel");
    }
    if (header.compression == kBiRle8) {
        if (header.bitsPerPixel != 8) {
            return Fail(error, "run-length 8-bit compression needs 8 bits per pixel");
        }
        if (header.height < 0) {
            return Fail(error, "a run-length bitmap cannot be stored top-down");
        }
    } else if (header.compression != kBiRgb) {
        return Fail(error, "unsupported bitmap compression");
    }

    std::uint32_t colours = 0;
    if (header.bitsPerPixel <= 8) {
        const std::uint32_t most = 1u << header.bitsPerPixel;
        // Zero means a full table, 16 entries at 4 bits. For 24-bit pictures coloursUsed is
        // ignored and the palette stays empty.
        colours = header.coloursUsed == 0 ? most : header.coloursUsed;
        if (colours > most) {
            return Fail(error, "colour table is larger than the bit depth allows");
        }
    }
    const std::uint64_t tableStart = kFileHeaderSize + header.infoSize;
    // With a 40-byte info header and 256 colours the table ends at 14 + 40 + 1024 = 1078, the
    // lowest pixel offset accepted. A gap after the table is allowed.
    const std::uint64_t tableEnd = tableStart + 4ull * colours;
    if (tableEnd > size) {
        return Fail(error, "colour table is truncated");
    }
    if (header.pixelOffset < tableEnd) {
        return Fail(error, "pixel data offset overlaps the headers or colour table");
    }
    header.palette.resize(colours);
    for (std::uint32_t i = 0; i < colours; ++i) {
        const unsigned char* q = data + tableStart + 4ull * i;
        // Table entries are stored blue, green, red and a fourth byte that is skipped.
        header.palette[i] = Rgb{q[2], q[1], q[0]};
    }
    return true;
}

// Gives the raw palette indices, with the palette itself in header. The indices are empty after
// any failure, though header may already be filled.
bool DecodeBmpIndices(const unsigned char* data, std::size_t size, BmpHeader& header,
                      std::vector<unsigned char>& indices, std::string& error) {
    indices.clear();
    if (!ReadBmpHeader(data, size, header, error)) return false;
    if (header.bitsPerPixel != 8) {
        return Fail(error, "palette indices are read from 8-bit bitmaps only");
    }
    if (!DecodeIndices(data, size, header, indices, error)) {
        indices.clear();
        return false;
    }
    return true;
}

bool DecodeBmp(const unsigned char* data, std::size_t size, RgbImage& image, std::string& error) {
    image = RgbImage{};
    BmpHeader header;
    if (!ReadBmpHeader(data, size, header, error)) return false;
    const int width = header.width;
    const int rows = Rows(header);
    // Decoding goes into a local image that is moved out at the end, so a failure leaves the
    // caller's image empty and not half drawn.
    RgbImage result;
    result.width = width;
    result.height = rows;
    result.pixels.resize(static_cast<std::size_t>(width) * rows * 3);

    if (IsPaletted(header)) {
        std::vector<unsigned char> indices;
        if (!DecodeIndices(data, size, header, indices, error)) return false;
        for (std::size_t i = 0; i < indices.size(); ++i) {
            // Needs no range check, since DecodeIndices has compared every index with the palette
            // size.
            const Rgb c = header.palette[indices[i]];
            result.pixels[i * 3] = c.r;
            result.pixels[i * 3 + 1] = c.g;
            result.pixels[i * 3 + 2] = c.b;
        }
    } else {
        // ReadBmpHeader lets through 1, 4, 8 and 24 bits, so what remains here is uncompressed
        // 24-bit.
        std::size_t begin = 0;
        std::size_t length = 0;
        if (!PixelSpan(header, size, begin, length, error)) return false;
        // The same padding rule at 24 bits: three pixels take 9 bytes in a 12-byte row.
        const std::uint64_t stride = (static_cast<std::uint64_t>(width) * 24 + 31) / 32 * 4;
        if (stride * static_cast<std::uint64_t>(rows) > length) {
            return Fail(error, "pixel data is truncated");
        }
        for (int stored = 0; stored < rows; ++stored) {
            const unsigned char* row = data + begin + stride * static_cast<std::uint64_t>(stored);
            unsigned char* out = result.pixels.data() +
                                 static_cast<std::size_t>(PictureRow(header, stored)) * width * 3;
            for (int x = 0; x < width; ++x) {
                // Pixels are stored blue first, so the outer two bytes change places.
                out[x * 3] = row[x * 3 + 2];
                out[x * 3 + 1] = row[x * 3 + 1];
                out[x * 3 + 2] = row[x * 3];
            }
        }
    }
    image = std::move(result);
    return true;
}

}  // namespace pictures
