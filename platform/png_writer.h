#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Writes an 8-bit RGB picture (3 bytes a pixel, rows from the top) as a PNG
// file. The file holds no time stamp, so the same pixels give the same bytes.
// Returns false and sets error to one line when the file cannot be written.
bool WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgb, std::string& error);

}  // namespace platform
