// The bitmap reader over arbitrary bytes: it must refuse or decode, never
// read or write outside the data, and a decoded picture must be whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "pictures/bmp_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pictures::RgbImage image;
    std::string error;
    if (pictures::DecodeBmp(data, size, image, error)) {
        const std::size_t expected = static_cast<std::size_t>(image.width) * image.height * 3;
        if (image.width <= 0 || image.height <= 0 || image.pixels.size() != expected) std::abort();
    } else if (!image.pixels.empty() || error.empty()) {
        std::abort();  // a refusal leaves the picture empty and says why
    }
    pictures::BmpHeader header;
    std::vector<unsigned char> indices;
    if (pictures::DecodeBmpIndices(data, size, header, indices, error)) {
        if (indices.size() != static_cast<std::size_t>(header.width) *
                                  static_cast<std::size_t>(header.height < 0 ? -header.height : header.height)) {
            std::abort();
        }
    }
    return 0;
}
