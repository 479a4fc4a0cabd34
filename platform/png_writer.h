#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// How the rows of a picture lie in its pixel buffer.
enum class RowOrder {
    kTopFirst,     // row 0 is the picture's top row
    kBottomFirst,  // row 0 is its bottom row, as OpenGL reads a frame back
};

// Writes an 8-bit RGB picture (3 bytes a pixel, no padding between rows) as
// a PNG file, its top row first whatever the buffer's order. Recorded frames
// are written one after another, so speed wins over size: every row is
// filtered against the row above and the result run-length coded by zlib,
// about four times as fast as libpng's default choice for twice its size on
// a recorded frame. The file holds no time stamp and the settings are fixed,
// so the same pixels give the same bytes. The file is always created anew
// and never written through a link: a regular file of the name is replaced
// (removed, then created exclusively), anything else there, a symbolic link
// above all, is refused. Returns false and sets error to one line naming the
// file when it cannot be written.
bool WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgb, std::string& error,
              RowOrder order = RowOrder::kTopFirst);

}  // namespace platform
